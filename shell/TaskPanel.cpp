/*
 * Implements TaskPanel: a scroll area whose content column stacks one box per group above a
 * trailing stretch. Each box holds a custom-painted GroupHeader over a QFrame body. Groups are
 * owned Group records in m_groups that point at these widgets, and a group's index is its position
 * in that vector, captured by its header's click lambda. A click calls setExpanded, which emits
 * groupExpanding and then shows or hides the body and turns the header's chevron. Accessors return
 * empty values for an index out of range.
 */
#include "TaskPanel.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Palette of the panel: backdrop, header gradient ends, border, caption colour with its hover
// shade, and body fill.
const QColor kPanelBack(214, 228, 245);
const QColor kHeaderTop(255, 255, 255);
const QColor kHeaderBottom(198, 220, 247);
const QColor kBorder(153, 187, 232);
const QColor kCaption(21, 66, 139);
const QColor kCaptionHover(60, 120, 210);
const QColor kBodyBack(243, 248, 254);
constexpr int kIconSize = 20;

// The clickable head of a group, painted in the blue of the panel.
class GroupHeader : public QAbstractButton {
public:
    explicit GroupHeader(QWidget *parent)
        : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        QFont f = font();
        f.setBold(true);
        setFont(f);
        // WA_Hover repaints the header on mouse enter and leave, so caption and chevron switch to
        // kCaptionHover while underMouse holds.
        setAttribute(Qt::WA_Hover);
    }

    QSize sizeHint() const override
    {
        // Height is the taller of icon and text line plus 10, so a 16 px font line gives 26. The
        // extra 48 in width covers the 6 px left margin, the gaps and the 24 px chevron area.
        const int h = std::max(kIconSize, fontMetrics().height()) + 10;
        return {fontMetrics().horizontalAdvance(text()) + kIconSize + 48, h};
    }
    // The header may shrink to icon plus chevron. paintEvent then elides the caption to fit.
    QSize minimumSizeHint() const override { return {kIconSize + 40, sizeHint().height()}; }

    void setOpen(bool open)
    {
        m_open = open;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the 1 px border on pixel centres. When open, the bottom
        // reaches half a pixel further so the outline meets the body.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, m_open ? 0.5 : -0.5);
        QPainterPath shape;
        const qreal radius = 4;
        shape.moveTo(r.left(), r.bottom());
        shape.lineTo(r.left(), r.top() + radius);
        shape.quadTo(r.left(), r.top(), r.left() + radius, r.top());
        shape.lineTo(r.right() - radius, r.top());
        shape.quadTo(r.right(), r.top(), r.right(), r.top() + radius);
        shape.lineTo(r.right(), r.bottom());
        // An open header leaves the outline unclosed, with no bottom line, so it runs into the
        // body, whose style sets border-top: none. A closed header gets a bottom edge.
        if (!m_open)
            shape.closeSubpath();
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, kHeaderTop);
        g.setColorAt(1, kHeaderBottom);
        p.fillPath(shape, g);
        p.setPen(kBorder);
        p.drawPath(shape);

        const int x = 6;
        icon().paint(&p, QRect(x, (height() - kIconSize) / 2, kIconSize, kIconSize));

        const bool hot = underMouse() && isEnabled();
        const QRect chevronBox(width() - 24, (height() - 18) / 2, 18, 18);
        p.setPen(QPen(kBorder, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(chevronBox);
        p.setPen(QPen(hot ? kCaptionHover : kCaption, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        const QPointF c = QRectF(chevronBox).center();
        // Two V shapes 4 px apart make a double chevron. The sign of tip sets the direction: with
        // tip -3.5 the middle point sits 1.75 above both ends.
        for (qreal dy : {-2.0, 2.0}) {
            // Open groups point up (they close), closed groups point down.
            const qreal tip = m_open ? -3.5 : 3.5;
            QPolygonF v{{c.x() - 3.5, c.y() + dy - tip / 2}, {c.x(), c.y() + dy + tip / 2}, {c.x() + 3.5, c.y() + dy - tip / 2}};
            p.drawPolyline(v);
        }

        p.setPen(hot ? kCaptionHover : kCaption);
        p.setFont(font());
        // The text starts 4 px after the icon (x 30) and stops 4 px before the chevron circle.
        // Elision keeps long captions from running under it.
        const QRect textRect(x + kIconSize + 4, 0, chevronBox.left() - (x + kIconSize + 8), height());
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                   fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
    }

private:
    bool m_open = false;
};
} // namespace

// box is the only widget put into m_list. Header, body and the hosted item are its descendants, so
// deleting box removes them all.
struct TaskPanel::Group {
    QWidget *box = nullptr; // header and body together
    GroupHeader *header = nullptr;
    QFrame *body = nullptr;
    QWidget *item = nullptr;
    int itemId = 0;
    QString itemCaption;
};

TaskPanel::TaskPanel(QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // With the horizontal bar off and a resizable widget, groups always take the viewport's width,
    // and captions are elided rather than scrolled.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(m_scroll);

    auto *content = new QWidget;
    content->setAutoFillBackground(true);
    QPalette pal = content->palette();
    pal.setColor(QPalette::Window, kPanelBack);
    content->setPalette(pal);
    m_list = new QVBoxLayout(content);
    m_list->setContentsMargins(8, 8, 8, 8);
    m_list->setSpacing(8);
    // The stretch stays last, and addGroup inserts above it, so groups pack at the top.
    m_list->addStretch(1);
    m_scroll->setWidget(content);
}

TaskPanel::~TaskPanel() = default;

TaskPanel::Group *TaskPanel::group(int index) const
{
    // A negative index or one at or past the size gives null. Each public accessor turns that into
    // an empty value.
    return index >= 0 && index < static_cast<int>(m_groups.size()) ? m_groups[static_cast<size_t>(index)].get()
                                                                     : nullptr;
}

int TaskPanel::addGroup(const QString &caption, const QString &toolTip, const QIcon &icon)
{
    auto g = std::make_unique<Group>();
    g->box = new QWidget;
    auto *column = new QVBoxLayout(g->box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    g->header = new GroupHeader(g->box);
    g->header->setText(caption);
    g->header->setToolTip(toolTip);
    g->header->setIcon(icon);
    g->body = new QFrame(g->box);
    g->body->setObjectName(QStringLiteral("taskPanelBody"));
    g->body->setStyleSheet(QStringLiteral("QFrame#taskPanelBody { background: %1; border: 1px solid %2; border-top: none; }")
                               .arg(kBodyBack.name(), kBorder.name()));
    auto *bodyLayout = new QVBoxLayout(g->body);
    bodyLayout->setContentsMargins(2, 4, 2, 4);
    // isExpanded reads the body's hidden state, so this hide is what makes a new group closed.
    g->body->hide();
    column->addWidget(g->header);
    column->addWidget(g->body);

    const int index = static_cast<int>(m_groups.size());
    // count() - 1 is the stretch's position, so the new box goes directly above it.
    m_list->insertWidget(m_list->count() - 1, g->box);
    // The index is captured by value. The lambda dies with its header when clear deletes the box.
    connect(g->header, &QAbstractButton::clicked, this, [this, index] { setExpanded(index, !isExpanded(index)); });
    m_groups.push_back(std::move(g));
    return index;
}

void TaskPanel::setGroupItem(int index, int itemId, const QString &itemCaption, QWidget *widget, int height)
{
    Group *g = group(index);
    if (!g)
        return;
    // The body hosts one widget at a time: the previous item is deleted before the new one is
    // added to the body's layout.
    delete g->item;
    g->item = widget;
    g->itemId = itemId;
    g->itemCaption = itemCaption;
    g->body->setAccessibleName(itemCaption);
    g->body->layout()->addWidget(widget);
    // The body's height is fixed whatever the hosted widget asks for.
    g->body->setFixedHeight(height);
}

void TaskPanel::clear()
{
    // Deleting each box destroys header, body and item. The Group records are then freed, and the
    // stretch stays in m_list, so later groups index from 0 again.
    for (auto &g : m_groups)
        delete g->box;
    m_groups.clear();
}

int TaskPanel::groupCount() const
{
    return static_cast<int>(m_groups.size());
}

QString TaskPanel::groupCaption(int index) const
{
    const Group *g = group(index);
    return g ? g->header->text() : QString();
}

QString TaskPanel::groupToolTip(int index) const
{
    const Group *g = group(index);
    return g ? g->header->toolTip() : QString();
}

QIcon TaskPanel::groupIcon(int index) const
{
    const Group *g = group(index);
    return g ? g->header->icon() : QIcon();
}

int TaskPanel::itemId(int index) const
{
    const Group *g = group(index);
    return g ? g->itemId : 0;
}

QString TaskPanel::itemCaption(int index) const
{
    const Group *g = group(index);
    return g ? g->itemCaption : QString();
}

QWidget *TaskPanel::itemWidget(int index) const
{
    const Group *g = group(index);
    return g ? g->item : nullptr;
}

QAbstractButton *TaskPanel::groupHeader(int index) const
{
    const Group *g = group(index);
    return g ? g->header : nullptr;
}

bool TaskPanel::isExpanded(int index) const
{
    const Group *g = group(index);
    // isHidden rather than isVisible, so the group's state reads correctly even while the panel
    // itself is not shown.
    return g && !g->body->isHidden();
}

void TaskPanel::setExpanded(int index, bool expanded)
{
    Group *g = group(index);
    // Nothing is emitted for a bad index or an unchanged state.
    if (!g || isExpanded(index) == expanded)
        return;
    // Emitted before the body changes, so handlers still see the old state and may close other
    // groups.
    emit groupExpanding(index, expanded);
    g->body->setVisible(expanded);
    g->header->setOpen(expanded);
}
