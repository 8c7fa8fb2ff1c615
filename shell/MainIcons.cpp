/*
 * Draws the main window's command icons in code. Each command id in the drawers() table has a
 * Drawer that paints on a 24 x 24 grid with the shared colours and helpers, such as paper, car and
 * monitor. render scales that grid onto a transparent pixmap of a given size, and MainCommandIcon
 * builds one QIcon from 16, 24, 32 and 48 pixel renders. Ids without a drawer get a null QIcon.
 */
#include "MainIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace {
// Every icon is drawn on a 24 x 24 grid and scaled to the pixmap's size.
using Drawer = std::function<void(QPainter &)>;

// The shared palette; icons darken these for outlines, e.g. kRed.darker(130) around the power
// switch.
const QColor kBlue(32, 96, 192);
const QColor kLightBlue(120, 180, 240);
const QColor kGreen(40, 150, 70);
const QColor kRed(200, 45, 40);
const QColor kOrange(235, 140, 30);
const QColor kIconInk(50, 60, 80);

// Width is in grid units, so the default 1.6 becomes 3.2 pixels at 48 and about 1.07 at 16; round
// caps and joins keep short strokes from looking clipped.
QPen pen(const QColor &c, qreal w = 1.6)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Leaves its pen and brush set, so each caller sets its own before drawing more.
void paper(QPainter &p, const QRectF &r)
{
    p.setPen(pen(kIconInk, 1.2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 1.5, 1.5);
}

// One grey rule from x1 to x2 at each y; the grey pen stays set afterwards.
void lines(QPainter &p, qreal x1, qreal x2, std::initializer_list<qreal> ys)
{
    p.setPen(pen(QColor(130, 140, 160), 1.3));
    for (qreal y : ys)
        p.drawLine(QPointF(x1, y), QPointF(x2, y));
}

// top shifts the whole car down; the wheels are centred at top + 9 with radius 2.2, so the car
// reaches top + 11.2, e.g. 21.2 for top 10, inside the 24-unit grid.
void car(QPainter &p, const QColor &body, qreal top)
{
    QPainterPath shape;
    shape.moveTo(2, top + 9);
    shape.lineTo(3, top + 5);
    shape.lineTo(7, top + 4.5);
    shape.lineTo(9.5, top + 1);
    shape.lineTo(16, top + 1);
    shape.lineTo(19, top + 4.5);
    shape.lineTo(22, top + 5.5);
    shape.lineTo(22, top + 9);
    shape.closeSubpath();
    p.setPen(pen(body.darker(140), 1.2));
    p.setBrush(body);
    p.drawPath(shape);
    p.setBrush(QColor(210, 235, 255));
    p.setPen(Qt::NoPen);
    // The two side windows, drawn without an outline over the body.
    p.drawPolygon(QPolygonF{{8.5, top + 4.6}, {10.3, top + 2.2}, {12.3, top + 2.2}, {12.3, top + 4.6}});
    p.drawPolygon(QPolygonF{{13.4, top + 4.6}, {13.4, top + 2.2}, {15.5, top + 2.2}, {17.5, top + 4.6}});
    p.setPen(pen(kIconInk, 1.2));
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(QPointF(7, top + 9), 2.2, 2.2);
    p.drawEllipse(QPointF(17.5, top + 9), 2.2, 2.2);
}

// Tip at (x, y) and bottom at y + 1.9 s, e.g. s 2.6 gives a drop about 4.9 units tall.
void drop(QPainter &p, qreal x, qreal y, qreal s)
{
    QPainterPath d;
    d.moveTo(x, y);
    d.cubicTo(x + s * 0.9, y + s * 1.1, x + s * 0.8, y + s * 1.9, x, y + s * 1.9);
    d.cubicTo(x - s * 0.8, y + s * 1.9, x - s * 0.9, y + s * 1.1, x, y);
    p.setPen(Qt::NoPen);
    p.setBrush(kLightBlue);
    p.drawPath(d);
}

// A 20 x 14 bezel with the screen inset 2 units on each side, and a stand that ends at y 21.5.
void monitor(QPainter &p)
{
    p.setPen(pen(kIconInk, 1.3));
    p.setBrush(QColor(60, 70, 90));
    p.drawRoundedRect(QRectF(2, 3, 20, 14), 1.5, 1.5);
    p.setBrush(QColor(150, 200, 250));
    p.drawRect(QRectF(4, 5, 16, 10));
    p.setBrush(QColor(60, 70, 90));
    p.drawRect(QRectF(10, 17, 4, 2.5));
    p.drawRoundedRect(QRectF(6.5, 19.5, 11, 2), 1, 1);
}

// 원격지원: a screen with arrows both ways.
void remoteSupport(QPainter &p)
{
    // Shared by 7007 and 42883, which therefore show the same picture.
    monitor(p);
    p.setPen(pen(kRed, 1.6));
    p.drawLine(QPointF(7, 8), QPointF(17, 8));
    p.drawLine(QPointF(14.5, 6), QPointF(17, 8));
    p.setPen(pen(kGreen, 1.6));
    p.drawLine(QPointF(17, 12), QPointF(7, 12));
    p.drawLine(QPointF(9.5, 14), QPointF(7, 12));
}

void speechBubble(QPainter &p, const QColor &fill)
{
    QPainterPath b;
    b.addRoundedRect(QRectF(2, 3, 20, 14), 4, 4);
    QPainterPath tail;
    tail.moveTo(6, 15);
    tail.lineTo(5, 21.5);
    tail.lineTo(11.5, 16);
    p.setPen(pen(fill.darker(140), 1.2));
    p.setBrush(fill);
    // Drawing the union gives the bubble and tail one outline, with no line across their joint.
    p.drawPath(b.united(tail));
}

const std::vector<std::pair<int, Drawer>> &drawers()
{
    // Built once on first use; the ids are command ids, and a linear search finds their drawers.
    static const std::vector<std::pair<int, Drawer>> table{
        {7000, // 메인화면: a house
         [](QPainter &p) {
             p.setPen(pen(kIconInk, 1.2));
             p.setBrush(QColor(250, 245, 230));
             p.drawRect(QRectF(5, 11, 14, 10));
             p.setBrush(kRed);
             p.drawPolygon(QPolygonF{{2, 12}, {12, 3}, {22, 12}});
             p.setBrush(kBlue);
             p.drawRect(QRectF(10, 15, 4, 6));
         }},
        {7001, // 접수관리: a clipboard with a plus
         [](QPainter &p) {
             p.setPen(pen(kIconInk, 1.2));
             p.setBrush(QColor(190, 140, 90));
             p.drawRoundedRect(QRectF(4, 3, 16, 19), 2, 2);
             paper(p, QRectF(6, 5.5, 12, 14.5));
             p.setBrush(QColor(150, 150, 160));
             p.drawRoundedRect(QRectF(9, 1.5, 6, 3.5), 1, 1);
             lines(p, 8, 16, {9, 12});
             p.setPen(pen(kGreen, 2.2));
             p.drawLine(QPointF(15, 14), QPointF(15, 21));
             p.drawLine(QPointF(11.5, 17.5), QPointF(18.5, 17.5));
         }},
        {7002, // 계약관리: a contract with a pen
         [](QPainter &p) {
             paper(p, QRectF(3, 2, 14, 19));
             lines(p, 5.5, 14.5, {6, 9, 12});
             p.setPen(pen(kBlue, 1.3));
             p.drawLine(QPointF(5.5, 17), QPointF(10, 17));
             p.setPen(pen(kIconInk, 1));
             p.setBrush(kOrange);
             p.drawPolygon(QPolygonF{{20.5, 7}, {22.5, 9}, {13.5, 18}, {11, 19}, {11.5, 16}});
         }},
        {7003, // 세차관리: a car under water drops
         [](QPainter &p) {
             drop(p, 6, 1, 2.6);
             drop(p, 12, 0.5, 2.8);
             drop(p, 18, 1, 2.6);
             car(p, kBlue, 10);
         }},
        {7004, // 세차일정: a calendar with a drop
         [](QPainter &p) {
             p.setPen(pen(kIconInk, 1.2));
             p.setBrush(Qt::white);
             p.drawRoundedRect(QRectF(2.5, 4, 19, 17.5), 2, 2);
             p.setBrush(kRed);
             p.drawRect(QRectF(2.5, 4, 19, 4.5));
             p.setPen(pen(kIconInk, 1.8));
             p.drawLine(QPointF(7, 2), QPointF(7, 6));
             p.drawLine(QPointF(17, 2), QPointF(17, 6));
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(170, 180, 195));
             // A 3 x 3 grid of day cells without row 1, column 2, the cell the drop below covers:
             // x 14 to 16.5 and y 14 to 16, inside the drop from (16.2, 13).
             for (int r = 0; r < 3; ++r)
                 for (int c = 0; c < 3; ++c)
                     if (r != 1 || c != 2)
                         p.drawRect(QRectF(5 + c * 4.5, 10.5 + r * 3.5, 2.5, 2));
             drop(p, 16.2, 13, 2.2);
         }},
        {7005, // 차종관리: a car with a price tag
         [](QPainter &p) {
             car(p, kRed, 8);
             p.setPen(pen(kIconInk, 1));
             p.setBrush(QColor(255, 220, 90));
             p.drawPolygon(QPolygonF{{14, 0.8}, {22.5, 0.8}, {22.5, 6.5}, {14, 6.5}, {12, 3.65}});
         }},
        {7006, // 문자메시지: a message bubble
         [](QPainter &p) {
             speechBubble(p, kGreen);
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::white);
             for (qreal x : {7.5, 12.0, 16.5})
                 p.drawEllipse(QPointF(x, 10), 1.6, 1.6);
         }},
        {7007, remoteSupport}, // 원격지원
        {7008, // 홈페이지: a globe
         [](QPainter &p) {
             p.setPen(pen(kBlue.darker(130), 1.3));
             p.setBrush(QColor(110, 170, 235));
             p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
             p.setBrush(Qt::NoBrush);
             p.setPen(pen(Qt::white, 1.1));
             p.drawEllipse(QPointF(12, 12), 4.5, 9.5);
             p.drawLine(QPointF(12, 2.5), QPointF(12, 21.5));
             p.drawLine(QPointF(2.5, 12), QPointF(21.5, 12));
             p.drawLine(QPointF(4, 7.5), QPointF(20, 7.5));
             p.drawLine(QPointF(4, 16.5), QPointF(20, 16.5));
         }},
        {7009, // 도움말: a question mark
         [](QPainter &p) {
             p.setPen(pen(kBlue.darker(130), 1.2));
             p.setBrush(kBlue);
             p.drawEllipse(QPointF(12, 12), 10, 10);
             QPainterPath q;
             q.moveTo(8.5, 9.5);
             q.cubicTo(8.5, 5, 15.5, 5, 15.5, 9.5);
             q.cubicTo(15.5, 12, 12, 12, 12, 15);
             p.setBrush(Qt::NoBrush);
             p.setPen(pen(Qt::white, 2.4));
             p.drawPath(q);
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::white);
             p.drawEllipse(QPointF(12, 18.5), 1.5, 1.5);
         }},
        {7010, // 종료: a power switch
         [](QPainter &p) {
             p.setPen(pen(kRed.darker(130), 1.2));
             p.setBrush(kRed);
             p.drawEllipse(QPointF(12, 12), 10, 10);
             p.setPen(pen(Qt::white, 2.4));
             p.setBrush(Qt::NoBrush);
             // Angles are in sixteenths of a degree: starting at 120 degrees and spanning 300
             // leaves a gap from 60 to 120 degrees, centred on the top, where the bar is drawn.
             p.drawArc(QRectF(6.5, 6.5, 11, 11), 120 * 16, 300 * 16);
             p.drawLine(QPointF(12, 5), QPointF(12, 12));
         }},
        {42883, remoteSupport},
        {42884, // 요청사항: a note with a pencil
         [](QPainter &p) {
             paper(p, QRectF(3, 3, 15, 18));
             lines(p, 5.5, 15, {7.5, 10.5, 13.5});
             p.setPen(pen(kIconInk, 1));
             p.setBrush(kOrange);
             p.drawPolygon(QPolygonF{{21, 9}, {23, 11}, {15, 19}, {12.5, 20}, {13, 17.5}});
         }},
        {42885, // 공지사항: a loudspeaker
         [](QPainter &p) {
             p.setPen(pen(kIconInk, 1.1));
             p.setBrush(kOrange);
             p.drawPolygon(QPolygonF{{3, 9}, {8, 9}, {16, 4}, {16, 20}, {8, 15}, {3, 15}});
             p.setBrush(QColor(120, 120, 130));
             p.drawRect(QRectF(5, 15, 3, 5));
             p.setPen(pen(kBlue, 1.4));
             p.setBrush(Qt::NoBrush);
             // Both arcs span from -60 to 60 degrees, the right-hand side, as waves leaving the
             // speaker.
             p.drawArc(QRectF(14, 7, 6, 10), -60 * 16, 120 * 16);
             p.drawArc(QRectF(14, 4, 9, 16), -60 * 16, 120 * 16);
         }},
        {42886, // 고객센터: a headset
         [](QPainter &p) {
             p.setPen(pen(kIconInk, 2));
             p.setBrush(Qt::NoBrush);
             // 0 to 180 degrees is the upper half of the circle, the headband.
             p.drawArc(QRectF(4, 3, 16, 16), 0, 180 * 16);
             p.setPen(pen(kIconInk, 1));
             p.setBrush(kBlue);
             p.drawRoundedRect(QRectF(2.5, 10, 4.5, 7), 1.5, 1.5);
             p.drawRoundedRect(QRectF(17, 10, 4.5, 7), 1.5, 1.5);
             p.setPen(pen(kIconInk, 1.3));
             p.setBrush(Qt::NoBrush);
             // From 180 degrees, on the left, through 90 more to the bottom: the lower-left
             // quarter, running to the red tip at (13, 20.5).
             p.drawArc(QRectF(7, 12, 12, 9), 180 * 16, 90 * 16);
             p.setPen(Qt::NoPen);
             p.setBrush(kRed);
             p.drawEllipse(QPointF(13, 20.5), 1.7, 1.3);
         }},
    };
    return table;
}

QPixmap render(const Drawer &draw, int size)
{
    QPixmap pm(size, size);
    // Filled transparent so only the drawing shows over any toolbar background.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 24-unit grid onto the pixmap, e.g. 16 pixels gives 0.667 pixels per unit and 48
    // gives 2.
    p.scale(size / 24.0, size / 24.0);
    draw(p);
    return pm;
}
} // namespace

QIcon MainCommandIcon(int id)
{
    for (const auto &[commandId, draw] : drawers()) {
        if (commandId != id)
            continue;
        QIcon icon;
        // Four sizes are stored so Qt can pick the nearest one for each place the icon is shown.
        for (int size : {16, 24, 32, 48})
            icon.addPixmap(render(draw, size));
        return icon;
    }
    // An id with no drawer yields a null icon.
    return {};
}
