#include "ttolvane.h"
#include "ui_ttolvane.h"

#include "dieposition.h"
#include "udraw.h"

#include <QFont>
#include <QKeyEvent>
#include <QWindow>

namespace {

const QColor clWhite(255, 255, 255);
const QColor clYellow(255, 255, 0);
const QColor clRed(255, 0, 0);
const QColor clBlack(0, 0, 0);

constexpr int FacePointSize = 14;

// The layout stores font heights as negative character heights in pixels.
const char FontHeightProperty[] = "fontHeight";
const char AutoSizeProperty[] = "autoSize";

bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

TTolvane::TTolvane(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::TTolvane>())
{
    // The layout asks for "MS Sans Serif"; Linux has a close sans face instead.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    m_ui->setupUi(this);
    applyStoredSettings();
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

void TTolvane::applyStoredSettings()
{
    m_outerSize = size();
    move(property("left").toInt(), property("top").toInt());
    const QList<QWidget *> widgets = findChildren<QWidget *>() << this;
    for (QWidget *widget : widgets) {
        const QVariant height = widget->property(FontHeightProperty);
        if (height.isValid()) {
            QFont font = widget->font();
            font.setPixelSize(-height.toInt());
            widget->setFont(font);
        }
    }
    for (QWidget *widget : widgets) {
        if (widget->property(AutoSizeProperty).toBool())
            widget->adjustSize();
    }
    for (QWidget *control : controls())
        control->installEventFilter(this);
    for (QAbstractButton *button : m_ui->RadioGroup1->findChildren<QAbstractButton *>())
        button->installEventFilter(this);
}

QList<QWidget *> TTolvane::controls() const
{
    return {m_ui->DrawGrid1, m_ui->B_Tolvane, m_ui->BitBtn2,
            m_ui->Label1,    m_ui->B_walk,    m_ui->RadioGroup1};
}

void TTolvane::FormCreate()
{
    Udraw::chain().StartUp();
    Udraw::roller().seed(DieRoller::clockSeed());
    m_ui->RadioGroup1->setVisible(false);
    m_ui->B_walk->setVisible(false);
    m_ui->Label1->setVisible(false);
    m_ui->BitBtn2->setVisible(false);
    updateScrollExtent();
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
}

void TTolvane::RadioGroup1Click()
{
    Udraw::chain().SetFirstFace(m_ui->RadioGroup1->itemIndex() + 1);
    PaintDie(1, clYellow);
}

void TTolvane::B_walkClick()
{
    DiceChain &chain = Udraw::chain();
    chain.SetFirstFace(m_ui->RadioGroup1->itemIndex() + 1);
    const int count = chain.DieCount();
    for (int n = 1; n <= count; ++n)
        PaintDie(n, clYellow);
    for (int landing : chain.WalkLandings())
        PaintDie(landing, clRed);
}

void TTolvane::BitBtn2Click()
{
    const BoardCell cell = DiePosition(Udraw::chain().DropLastDie());
    BlankCell(cell.column, cell.row);
}

void TTolvane::updateScrollExtent()
{
    QRect extent;
    for (QWidget *control : controls()) {
        if (!control->isHidden())
            extent |= control->geometry();
    }
    m_ui->scrollAreaWidgetContents->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
}

bool TTolvane::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
        updateScrollExtent();
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isEnter(key)) {
            pressEnter(qobject_cast<QPushButton *>(watched), key);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TTolvane::keyPressEvent(QKeyEvent *event)
{
    if (isEnter(event))
        pressEnter(nullptr, event);
    // Escape and everything else: nothing; no button cancels.
}

void TTolvane::pressEnter(QPushButton *focused, const QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return;
    QPushButton *target = focused;
    if (!target) {
        for (QPushButton *button : findChildren<QPushButton *>()) {
            if (button->isDefault())
                target = button;
        }
    }
    if (target && target->isVisible() && target->isEnabled())
        target->click();
}

void TTolvane::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    applyOuterSize();
}

void TTolvane::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    applyOuterSize();
}

void TTolvane::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        applyOuterSize();
}

void TTolvane::applyOuterSize()
{
    // The stored size is the outer one. The window manager tells the frame only once
    // the window is mapped, so the client is shrunk the first time the frame is known.
    if (m_outerSizeApplied || !isVisible())
        return;
    const QWindow *window = windowHandle();
    if (!window || window->frameMargins().isNull())
        return;
    m_outerSizeApplied = true;
    resize(m_outerSize.shrunkBy(window->frameMargins()));
}
