/*
 * Holds the helpers shared by the settings pages. There are widget factories for framed boxes,
 * right-aligned captions and grey notes, and the Page builder, which stacks a blue header bar,
 * section titles and a four-column grid in one panel. Page keeps the next free grid row in row.
 * field and wide advance it, so a caller that adds to grid directly must set row itself. The rest
 * convert widgets to the values put in a save list.
 */
#include "SetupPage.h"

#include "Db.h"
#include "SetupStore.h"

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace SetupPage {

namespace {
const QColor kHeaderBlue{40, 128, 179};
}

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

QFrame *framed(QWidget *box, QWidget *parent)
{
    // The box is reparented into this panel with a 1-pixel margin. A line edit loses its own frame
    // so the panel's frame is the only border.
    auto *panel = new QFrame(parent);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    auto *l = new QHBoxLayout(panel);
    l->setContentsMargins(1, 1, 1, 1);
    box->setParent(panel);
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setFrame(false);
    l->addWidget(box);
    return panel;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLabel *note(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("QLabel { color: rgb(110, 110, 110); }"));
    // Plain text format keeps note text from ever being read as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLineEdit *lineBox(QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setMaxLength(100);
    return box;
}

// The order is the header bar, the optional section title, then the grid. A title() call made
// later is added to root below the whole grid, not between grid rows.
Page::Page(QWidget *parent, const QString &header, const QString &section)
{
    panel = new QFrame(parent);
    root = new QVBoxLayout(panel);
    root->setContentsMargins(2, 2, 2, 2);
    auto *bar = new QLabel(QStringLiteral(" ") + header, panel);
    bar->setStyleSheet(QStringLiteral("QLabel { background-color: rgb(%1, %2, %3); color: white; "
                                      "font-weight: bold; padding: 5px; }")
                           .arg(kHeaderBlue.red())
                           .arg(kHeaderBlue.green())
                           .arg(kHeaderBlue.blue()));
    root->addWidget(bar);
    if (!section.isEmpty())
        title(section);
    grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // Columns 1 and 3 hold the controls and take the spare width, while the caption columns 0 and
    // 2 keep their natural size.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    root->addLayout(grid);
}

void Page::title(const QString &text)
{
    auto *t = new QLabel(QStringLiteral("■ ") + text, panel);
    t->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; border-bottom: 1px solid rgb(160, 160, 160); "
                                    "padding-top: 6px; }"));
    root->addWidget(t);
}

void Page::field(QLabel *label, QWidget *w, QLabel *label2, QWidget *w2)
{
    grid->addWidget(label, row, 0);
    // With no second control, the first spans columns 1 to 3. With one, it keeps column 1 and the
    // second goes to column 3.
    grid->addWidget(w, row, 1, 1, w2 ? 1 : 3);
    if (label2)
        grid->addWidget(label2, row, 2);
    if (w2)
        grid->addWidget(w2, row, 3);
    ++row;
}

void Page::wide(QWidget *w)
{
    // A wide widget spans all four columns and takes a row of its own.
    grid->addWidget(w, row++, 0, 1, 4);
}

void Page::notes(std::initializer_list<const char *> lines)
{
    for (const char *line : lines)
        wide(note(u8(line), panel));
}

void Page::finish()
{
    // The final stretch pushes the content to the top when the panel is taller than its rows.
    root->addStretch(1);
}

QString storedText(const Recordset &row, const char *column)
{
    return row.Text(QString::fromLatin1(column)).trimmed();
}

void addColumn(std::vector<SetupValue> &save, const QString &column, const QVariant &value, bool insertOnly,
               bool secret)
{
    // Entries are appended in call order with no check for a repeated column name.
    save.push_back(SetupValue{column, value, insertOnly, secret});
}

QVariant savedText(const QLineEdit *box)
{
    return SetupText(box->text());
}

QVariant savedFlag(const QAbstractButton *box)
{
    return QVariant(box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

QVariant savedPosition(const QComboBox *combo)
{
    return QVariant(SetupPosition(combo->currentIndex()));
}

QVariant savedIndex(const QComboBox *combo)
{
    // Qt gives -1 here when the list has no current item.
    return QVariant(combo->currentIndex());
}

} // namespace SetupPage
