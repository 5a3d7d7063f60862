// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ttolvane.h"
#include "ui_ttolvane.h"

#include "commands/dicewords.h"
#include "controls/tdrawgrid.h"
#include "screenreader/tolvaneaccessibility.h"
#include "udraw.h"

TTolvane::TTolvane(QWidget *parent)
    : TForm(parent)
    , m_ui(std::make_unique<Ui::TTolvane>())
    , m_commands(Udraw::chain())
{
    m_ui->setupUi(this);
    m_record = std::make_unique<BoardRecord>(Udraw::chain(), *m_ui->DrawGrid1);
    m_ui->DrawGrid1->setRecord(m_record.get());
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
    m_record->PaintDie(n, colour.rgb() & 0xFFFFFFu);
}

void TTolvane::BlankCell(int column, int row)
{
    m_record->BlankCell(column, row);
}

void TTolvane::B_TolvaneClick()
{
    const CommandOutcome outcome = m_commands.newChain(*m_record);
    // Changing the index runs RadioGroup1Click here and now; it repaints die 1 as it is.
    m_ui->RadioGroup1->setItemIndex(Udraw::chain().Dice(1) - 1);
    m_ui->RadioGroup1->setVisible(true);
    m_ui->B_walk->setVisible(true);
    m_ui->Label1->setVisible(true);
    m_ui->BitBtn2->setVisible(true);
    applyOutcome(m_ui->B_Tolvane, outcome);
}

void TTolvane::RadioGroup1Click()
{
    const int face = m_ui->RadioGroup1->itemIndex() + 1;
    CommandOutcome outcome = m_commands.setFirstFace(*m_record, face);
    // A screen reader speaks an item the keyboard moves to, not one the mouse clicks.
    if (m_ui->RadioGroup1->choosingWithMouse())
        outcome.words = DiceWords::firstFace(face);
    applyOutcome(nullptr, outcome);
}

void TTolvane::B_walkClick()
{
    applyOutcome(m_ui->B_walk, m_commands.walk(*m_record, m_ui->RadioGroup1->itemIndex() + 1));
}

void TTolvane::BitBtn2Click()
{
    applyOutcome(m_ui->BitBtn2, m_commands.dropLastDie(*m_record));
}

void TTolvane::applyOutcome(QWidget *control, const CommandOutcome &outcome)
{
    if (outcome.forgetsNewChain)
        m_outcomes.forget(m_ui->B_Tolvane);
    if (outcome.forgetsWalk)
        m_outcomes.forget(m_ui->B_walk);
    if (outcome.forgetsDrop)
        m_outcomes.forget(m_ui->BitBtn2);
    if (!outcome.words.empty())
        tellOutcome(control, QString::fromStdString(outcome.words));
}

void TTolvane::tellOutcome(QWidget *control, const QString &outcome)
{
    // The control keeps it for when the focus comes back; the announcement is spoken now.
    if (control)
        m_outcomes.keep(control, outcome);
    announceOutcome(this, outcome);
}
