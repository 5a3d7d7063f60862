// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ttolvane.h"
#include "ui_ttolvane.h"

#include "controls/tdrawgrid.h"
#include "screenreader/tolvaneaccessibility.h"
#include "udraw.h"

TTolvane::TTolvane(QWidget *parent)
    : TForm(parent)
    , m_ui(std::make_unique<Ui::TTolvane>())
{
    m_ui->setupUi(this);
    m_record = std::make_unique<BoardRecord>(Udraw::chain(), *m_ui->DrawGrid1);
    m_ui->DrawGrid1->setRecord(m_record.get());
    WindowFace &face = *this;
    m_glue = std::make_unique<FormGlue>(Udraw::chain(), Udraw::roller(), *m_record, face);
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
    m_glue->FormCreate();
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
    m_glue->B_TolvaneClick();
}

void TTolvane::RadioGroup1Click()
{
    // A screen reader speaks an item the keyboard moves to, not one the mouse clicks.
    m_glue->RadioGroup1Click(m_ui->RadioGroup1->itemIndex() + 1,
                             m_ui->RadioGroup1->choosingWithMouse());
}

void TTolvane::B_walkClick()
{
    m_glue->B_walkClick(m_ui->RadioGroup1->itemIndex() + 1);
}

void TTolvane::BitBtn2Click()
{
    m_glue->BitBtn2Click();
}

QWidget *TTolvane::control(std::string_view name) const
{
    QWidget *const controls[] = {m_ui->DrawGrid1, m_ui->B_Tolvane, m_ui->BitBtn2,
                                 m_ui->Label1,    m_ui->B_walk,    m_ui->RadioGroup1};
    for (QWidget *widget : controls) {
        if (widget->objectName().toUtf8() == QByteArray(name.data(), qsizetype(name.size())))
            return widget;
    }
    return nullptr;
}

void TTolvane::showControl(std::string_view name, bool visible)
{
    control(name)->setVisible(visible);
}

void TTolvane::setItemIndex(int index)
{
    m_ui->RadioGroup1->setItemIndex(index);
}

void TTolvane::keepOutcome(std::string_view name, const std::string &words)
{
    m_outcomes.keep(control(name), QString::fromStdString(words));
}

void TTolvane::forgetOutcome(std::string_view name)
{
    m_outcomes.forget(control(name));
}

void TTolvane::announce(std::string_view, const std::string &words)
{
    announceOutcome(this, QString::fromStdString(words));
}
