// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tdrawgrid.h"

#include <QEvent>
#include <QPainter>

namespace {

// A sunken client edge of 2 pixels around a client area that holds all 165 cells
// with a strip to spare at the right and the bottom.
constexpr int ClientWidth = 380;
constexpr int ClientHeight = 504;
constexpr int PointsPerInch = 72;
constexpr int PixelsPerInch = 96; // device-independent pixels

} // namespace

TDrawGrid::TDrawGrid(QWidget *parent)
    : QFrame(parent)
    , m_canvasFont(QStringLiteral("MS Sans Serif"))
{
    static_assert(Columns * CellSize <= ClientWidth && Rows * CellSize <= ClientHeight);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::NoFocus);
}

QColor TDrawGrid::background() const
{
    return palette().color(QPalette::Active, QPalette::Base);
}

QImage &TDrawGrid::canvas()
{
    // Made at the first die, not at start-up: an empty board is just its background.
    // On a high-density screen the picture has as many pixels as the screen shows there.
    if (m_picture.isNull()) {
        const qreal ratio = devicePixelRatioF();
        m_picture = QImage(QSize(ClientWidth, ClientHeight) * ratio, QImage::Format_RGB32);
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(background());
    }
    return m_picture;
}

QRect TDrawGrid::cellRect(int column, int row) const
{
    return QRect(column * CellSize, row * CellSize, CellSize, CellSize);
}

void TDrawGrid::fillRect(const QRect &rect, const QColor &colour)
{
    QPainter painter(&canvas());
    painter.fillRect(rect, colour);
    update(rect.translated(contentsRect().topLeft()));
    noteChange();
}

void TDrawGrid::fillRect(int left, int top, int width, int height, unsigned rgb)
{
    fillRect(QRect(left, top, width, height), QColor::fromRgb(QRgb(rgb)));
}

void TDrawGrid::textOut(int x, int y, const std::string &text, int pointSize, unsigned rgb,
                        unsigned background)
{
    textOut(QPoint(x, y), QString::fromStdString(text), pointSize, QColor::fromRgb(QRgb(rgb)),
            QColor::fromRgb(QRgb(background)));
}

void TDrawGrid::textOut(const QPoint &at, const QString &text, int pointSize, const QColor &colour,
                        const QColor &background)
{
    m_canvasFont.setPixelSize(qRound(double(pointSize) * PixelsPerInch / PointsPerInch));
    QPainter painter(&canvas());
    painter.setFont(m_canvasFont);
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect box(at, QSize(metrics.horizontalAdvance(text), metrics.height()));
    painter.fillRect(box, background);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    update(box.translated(contentsRect().topLeft()));
    noteChange();
}

void TDrawGrid::noteChange()
{
    // A command paints many cells; whoever listens hears of them together, after it.
    if (m_changePending)
        return;
    m_changePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_changePending = false;
            emit cellsChanged();
        },
        Qt::QueuedConnection);
}

void TDrawGrid::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (m_picture.isNull())
        painter.fillRect(contentsRect(), background());
    else
        painter.drawImage(contentsRect().topLeft(), m_picture);
}

void TDrawGrid::changeEvent(QEvent *event)
{
    // The board is inert but must not look greyed: its frame keeps the active colours.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange) {
        QPalette pal = palette();
        bool changed = false;
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = QPalette::ColorRole(role);
            if (pal.color(QPalette::Disabled, r) != pal.color(QPalette::Active, r)) {
                pal.setColor(QPalette::Disabled, r, pal.color(QPalette::Active, r));
                changed = true;
            }
        }
        if (changed)
            setPalette(pal);
    }
    QFrame::changeEvent(event);
}
