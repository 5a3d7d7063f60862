#pragma once

#include <QColor>
#include <QSize>
#include <QWidget>

#include <memory>

namespace Ui {
class TTolvane;
}
class QPushButton;
class TDrawGrid;
class TRadioGroup;

// The one window: the board and the four commands on the chain.
class TTolvane : public QWidget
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyStoredSettings();
    void applyOuterSize();
    void updateScrollExtent();
    QList<QWidget *> controls() const;
    // Enter clicks the focused push button, or else the window's default button.
    void pressEnter(QPushButton *focused, const QKeyEvent *event);

    std::unique_ptr<Ui::TTolvane> m_ui;
    QSize m_outerSize;
    bool m_outerSizeApplied = false;
};
