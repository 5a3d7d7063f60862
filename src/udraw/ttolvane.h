// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
    // What a command did, for screen readers: kept on its control and announced.
    void tellOutcome(QWidget *control, const QString &outcome);

    std::unique_ptr<Ui::TTolvane> m_ui;
    ButtonOutcomes m_outcomes;
    int m_walks = 0;   // numbers each walk's outcome for screen readers
    int m_walkEnd = 0; // the die the told walk ended on; 0 when none is told
};
