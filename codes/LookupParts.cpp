/*
 * Shared widget makers for the lookup dialogs: buttons that Enter does not press, icons drawn in
 * code, framed text panels, caption labels, whole rows of a search bar, and PickFromLookup, which
 * shows a registered picker modally and reads the chosen row. The row makers hand the widgets they
 * create back through reference parameters and add their layouts to the given root.
 */
#include "LookupParts.h"

#include "MsgBox.h"
#include "PickerDialog.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Drawn at 32 by 32 and shown smaller through each button's icon size (18 for search).
QIcon magnifierIcon()
{
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 70, 120), 3.5));
    p.setBrush(QColor(210, 228, 250));
    p.drawEllipse(QRectF(4, 4, 17, 17));
    p.setPen(QPen(QColor(40, 70, 120), 5, Qt::SolidLine, Qt::RoundCap));
    // The circle's centre is 12.5 with radius 8.5, so its rim lies near 18.5 along the diagonal;
    // the handle from 19.5 starts just outside it.
    p.drawLine(QPointF(19.5, 19.5), QPointF(28, 28));
    return QIcon(pix);
}

QIcon crossIcon()
{
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(190, 40, 40), 5, Qt::SolidLine, Qt::RoundCap));
    // Two strokes across the 16-pixel square in the middle of the picture.
    p.drawLine(QPointF(8, 8), QPointF(24, 24));
    p.drawLine(QPointF(24, 8), QPointF(8, 24));
    return QIcon(pix);
}
} // namespace

QPushButton *MakeLookupButton(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    // Both cleared so that no lookup button becomes the dialog's default one.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QPushButton *MakeSearchButton(QWidget *parent)
{
    auto *b = MakeLookupButton(QString(), parent);
    b->setIcon(magnifierIcon());
    b->setIconSize(QSize(18, 18));
    b->setToolTip(QStringLiteral("검색"));
    return b;
}

QPushButton *MakeClearButton(QWidget *parent)
{
    auto *b = MakeLookupButton(QString(), parent);
    b->setIcon(crossIcon());
    b->setIconSize(QSize(14, 14));
    b->setToolTip(QStringLiteral("지우기"));
    return b;
}

QFrame *MakeTextPanel(QLineEdit *box, QWidget *parent)
{
    return MakeBoxPanel(box, parent);
}

// The box is moved onto the panel and loses its own frame, so only the panel's frame shows.
QFrame *MakeBoxPanel(QWidget *box, QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setFrameShape(QFrame::StyledPanel);
    auto *l = new QHBoxLayout(panel);
    l->setContentsMargins(2, 2, 2, 2);
    box->setParent(panel);
    // QLineEdit is not a QFrame, so the two branches never meet; multi-line editors are QFrame
    // subclasses and take the second.
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setFrame(false);
    else if (auto *edit = qobject_cast<QFrame *>(box))
        edit->setFrameShape(QFrame::NoFrame);
    l->addWidget(box);
    return panel;
}

void MakePickerBox(QWidget *box)
{
    // Only line edits change; any other widget is left as it is.
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        line->setReadOnly(true);
        line->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(247, 247, 247); }"));
    }
}

QLabel *MakeRequiredMark(QWidget *parent)
{
    auto *mark = new QLabel(QStringLiteral("※"), parent);
    mark->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    return mark;
}

QLabel *MakeTitleLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    // The minimum width lines up the fields beside captions of different length.
    label->setMinimumWidth(70);
    label->setStyleSheet(QStringLiteral("QLabel { background-color: rgb(232, 236, 243); padding: 3px; }"));
    return label;
}

void ShowNothingFound(const QString &caption)
{
    MsgBox(QStringLiteral("검색된 데이터가 없습니다."), MsgIcon::Information, MsgButtons::OK,
           QStringLiteral("알림 - ") + caption);
}

void AddLookupSearchRow(QBoxLayout *root, const QString &caption, QLabel *&title, QLineEdit *&box, QFrame *&panel,
                        QPushButton *&button, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    title = MakeTitleLabel(caption, parent);
    box = new QLineEdit(parent);
    panel = MakeTextPanel(box, parent);
    button = MakeSearchButton(parent);
    row->addWidget(title);
    // Only the panel takes the stretch, so the box widens with the dialog while caption and button
    // keep their sizes.
    row->addWidget(panel, 1);
    row->addWidget(button);
    root->addLayout(row);
}

// checked must lie in 0 to 4; it indexes the array unchecked.
void AddChannelLevelRow(QBoxLayout *root, QLabel *&title, std::array<QRadioButton *, 5> &levels,
                        const std::array<const char *, 5> &captions, int checked, QWidget *parent,
                        const std::function<void(int)> &clicked)
{
    auto *row = new QHBoxLayout;
    title = MakeTitleLabel(QStringLiteral("채널레벨"), parent);
    row->addWidget(title);
    for (size_t i = 0; i < levels.size(); ++i) {
        levels[i] = new QRadioButton(QString::fromUtf8(captions[i]), parent);
        row->addWidget(levels[i]);
    }
    row->addStretch();
    root->addLayout(row);
    // Checked before the signals are connected, so setting the first choice never calls clicked.
    levels[size_t(checked)]->setChecked(true);
    for (int i = 0; i < int(levels.size()); ++i)
        QObject::connect(levels[size_t(i)], &QRadioButton::toggled, parent, [clicked, i](bool on) {
            if (on)
                clicked(i);
        });
}

void AddChooseCloseBar(QBoxLayout *root, QPushButton *&choose, QPushButton *&close, QWidget *parent)
{
    auto *bar = new QHBoxLayout;
    choose = MakeLookupButton(QStringLiteral("선택(F2)"), parent);
    close = MakeLookupButton(QStringLiteral("닫기(E)"), parent);
    bar->addStretch();
    bar->addWidget(choose);
    bar->addWidget(close);
    root->addLayout(bar);
}

// If the name does not load as a PickerDialog, the result stays 1 and nothing is chosen, but the
// cursor is restored and the name unloaded all the same.
LookupChoice PickFromLookup(QWidget *owner, const QString &name, const QString &kind, std::initializer_list<int> cols)
{
    LookupChoice choice;
    owner->setCursor(Qt::WaitCursor);
    WindowRegistry &registry = WindowRegistry::instance();
    if (QPointer<PickerDialog> picker = qobject_cast<PickerDialog *>(registry.load(name))) {
        if (!kind.isEmpty())
            picker->BTYPE(kind);
        choice.result = picker->DoModal();
        // The QPointer is null if the dialog was deleted during DoModal, and then no grid is read.
        SpreadGrid *grid = picker ? picker->fpSpread : nullptr;
        // A choice needs result 0, at least one row, and an active row; texts follow the order of
        // cols, as {1, 3} gives the cells of columns 1 and 3.
        if (choice.result == 0 && grid && grid->MaxRows() > 0 && grid->ActiveRow() > 0) {
            choice.chosen = true;
            for (int col : cols)
                choice.texts << GetSpreadCellText(grid, col, grid->ActiveRow()).trimmed();
        }
    }
    owner->unsetCursor();
    registry.unload(name);
    return choice;
}
