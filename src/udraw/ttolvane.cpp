// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ttolvane.h"
#include "ui_ttolvane.h"

#include "controls/boardcolours.h"
#include "screenreader/boardwords.h"
#include "screenreader/tolvaneaccessibility.h"
#include "udraw.h"

#include "chain/dieposition.h"

namespace {

constexpr int FacePointSize = 14;

} // namespace

TTolvane::TTolvane(QWidget *parent)
    : TForm(parent)
    , m_ui(std::make_unique<Ui::TTolvane>())
{
    m_ui->setupUi(this);
    adoptStoredLayout(m_ui->scrollArea);
    FormCreate();
}

TTolvane::~TTolvane() = default;

TDrawGrid *TTolvane::board() const
{
    return m_ui->DrawGrid1;
}

TRadioGroup *TTolvane::radioGroup() const
{
    return m_ui->RadioGroup1;
}

void TTolvane::FormCreate()
{
    Udraw::chain().StartUp();
    Udraw::roller().seed(DieRoller::clockSeed());
    m_ui->RadioGroup1->setVisible(false);
    m_ui->B_walk->setVisible(false);
    m_ui->Label1->setVisible(false);
    m_ui->BitBtn2->setVisible(false);
}

void TTolvane::PaintDie(int n, const QColor &colour)
{
    const BoardCell cell = DiePosition(n);
    const QRect r = m_ui->DrawGrid1->cellRect(cell.column, cell.row);
    m_ui->DrawGrid1->fillRect(r, colour);
    // The face sits 5 pixels left of the cell's middle, 3 below its top.
    const QPoint at(r.left() + r.width() / 2 - 5, r.top() + 3);
    m_ui->DrawGrid1->textOut(at, QString::number(Udraw::chain().Dice(n)), FacePointSize, clBlack,
                             colour);
}

void TTolvane::BlankCell(int column, int row)
{
    m_ui->DrawGrid1->fillRect(m_ui->DrawGrid1->cellRect(column, row), clWhite);
}

void TTolvane::B_TolvaneClick()
{
    DiceChain &chain = Udraw::chain();
    chain.NewChain();
    for (int n = 1; n <= DiceChain::ChainLength; ++n)
        PaintDie(n, clYellow);
    // Changing the index runs RadioGroup1Click here and now; it repaints die 1 as it is.
    m_ui->RadioGroup1->setItemIndex(chain.Dice(1) - 1);
    m_ui->RadioGroup1->setVisible(true);
    m_ui->B_walk->setVisible(true);
    m_ui->Label1->setVisible(true);
    m_ui->BitBtn2->setVisible(true);
    // The earlier walk and drops told of a chain that is gone.
    m_walkEnd = 0;
    m_outcomes.forget(m_ui->B_walk);
    m_outcomes.forget(m_ui->BitBtn2);
    tellOutcome(m_ui->B_Tolvane, BoardWords::newChain(chain.DieCount(), chain.Dice(1)));
}

void TTolvane::RadioGroup1Click()
{
    const int face = m_ui->RadioGroup1->itemIndex() + 1;
    Udraw::chain().SetFirstFace(face);
    PaintDie(1, clYellow);
    // Die 1 no longer shows the face the new chain was told with, and the told walk was
    // walked from another face.
    m_outcomes.forget(m_ui->B_Tolvane);
    m_outcomes.forget(m_ui->B_walk);
    m_walkEnd = 0;
    // A screen reader speaks an item the keyboard moves to, not one the mouse clicks.
    if (m_ui->RadioGroup1->choosingWithMouse())
        announceOutcome(this, BoardWords::firstFace(face));
}

void TTolvane::B_walkClick()
{
    DiceChain &chain = Udraw::chain();
    chain.SetFirstFace(m_ui->RadioGroup1->itemIndex() + 1);
    const int count = chain.DieCount();
    for (int n = 1; n <= count; ++n)
        PaintDie(n, clYellow);
    const std::vector<int> landings = chain.WalkLandings();
    for (int landing : landings)
        PaintDie(landing, clRed);
    m_walkEnd = landings.empty() ? 0 : landings.back();
    tellOutcome(m_ui->B_walk, BoardWords::walkOutcome(++m_walks, landings));
}

void TTolvane::BitBtn2Click()
{
    const BoardCell cell = DiePosition(Udraw::chain().DropLastDie());
    BlankCell(cell.column, cell.row);
    const int count = Udraw::chain().DieCount();
    // The chain is no longer the new one, and the walk may have ended on the dropped die.
    m_outcomes.forget(m_ui->B_Tolvane);
    if (m_walkEnd > count) {
        m_walkEnd = 0;
        m_outcomes.forget(m_ui->B_walk);
    }
    tellOutcome(m_ui->BitBtn2, BoardWords::diceLeft(count));
}

void TTolvane::tellOutcome(QWidget *control, const QString &outcome)
{
    // The control keeps it for when the focus comes back; the announcement is spoken now.
    m_outcomes.keep(control, outcome);
    announceOutcome(this, outcome);
}
