// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/boardrecord.h"
#include "commands/chaincommands.h"
#include "controls/tform.h"
#include "screenreader/buttonoutcomes.h"

#include <QColor>

#include <memory>

namespace Ui {
class TTolvane;
}
class TDrawGrid;
class TRadioGroup;

// The one window: the board and the four commands on the chain.
class TTolvane : public TForm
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
    // Wipes the descriptions the outcome makes untrue, then tells it on `control`.
    void applyOutcome(QWidget *control, const CommandOutcome &outcome);
    // What a command did, for screen readers: kept on its control, if any, and announced.
    void tellOutcome(QWidget *control, const QString &outcome);

    std::unique_ptr<Ui::TTolvane> m_ui;
    std::unique_ptr<BoardRecord> m_record; // paints on the board, which the .ui makes
    ChainCommands m_commands;
    ButtonOutcomes m_outcomes;
};
