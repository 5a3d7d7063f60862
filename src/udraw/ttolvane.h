// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/boardrecord.h"
#include "controls/tform.h"
#include "glue/formglue.h"
#include "glue/windowface.h"
#include "screenreader/buttonoutcomes.h"

#include <QColor>

#include <memory>

namespace Ui {
class TTolvane;
}
class TDrawGrid;
class TRadioGroup;

// The one window: the board and the four commands on the chain, wired to the glue that
// every face shares.
class TTolvane : public TForm, private WindowFace
{
    Q_OBJECT

public:
    explicit TTolvane(QWidget *parent = nullptr);
    ~TTolvane() override;

    TDrawGrid *board() const;
    TRadioGroup *radioGroup() const;

    // The two board primitives: a die in its colour with its face, and a white cell.
    void PaintDie(int n, const QColor &colour);
    void BlankCell(int column, int row);

public slots:
    void FormCreate();
    void B_TolvaneClick();
    void RadioGroup1Click();
    void B_walkClick();
    void BitBtn2Click();

private:
    QWidget *control(std::string_view name) const;
    void showControl(std::string_view name, bool visible) override;
    void setItemIndex(int index) override;
    // The control keeps it for when the focus comes back; the announcement is spoken now.
    void keepOutcome(std::string_view control, const std::string &words) override;
    void forgetOutcome(std::string_view control) override;
    void announce(std::string_view control, const std::string &words) override;

    std::unique_ptr<Ui::TTolvane> m_ui;
    std::unique_ptr<BoardRecord> m_record; // paints on the board, which the .ui makes
    std::unique_ptr<FormGlue> m_glue;
    ButtonOutcomes m_outcomes;
};
