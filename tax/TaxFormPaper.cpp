/*
 * Paints the paper invoice behind the form's child widgets. setInk stores the colour, restyles the
 * marked captions and schedules a repaint. Each paintEvent fills the tinted sheet, rules a cell
 * around every visible field and draws the double frame. Cells are found on every repaint, so
 * fields added or hidden later are picked up by the next paint.
 */
#include "TaxFormPaper.h"

#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

TaxFormPaper::TaxFormPaper(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("PlTaxLine"));
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(false);
    // Applies the default red ink's caption style sheet from the start.
    setInk(m_ink);
}

QColor TaxFormPaper::sheet() const
{
    // A wash of the ink on white, as the printed forms are tinted.
    return QColor(255 - (255 - m_ink.red()) / 16, 255 - (255 - m_ink.green()) / 16, 255 - (255 - m_ink.blue()) / 16);
}

void TaxFormPaper::setInk(const QColor &ink)
{
    m_ink = ink;
    // The selector matches descendant labels whose paperCaption property is true. Style sheets
    // read dynamic properties when a widget is polished, so captions are best marked before they
    // are shown.
    setStyleSheet(QStringLiteral("QLabel[paperCaption=\"true\"] { color: %1; }").arg(ink.name()));
    update();
}

void TaxFormPaper::markCaption(QWidget *label)
{
    label->setProperty("paperCaption", true);
}

void TaxFormPaper::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter p(this);
    p.fillRect(rect(), sheet());
    QPen pen(m_ink);
    pen.setWidth(1);
    p.setPen(pen);
    // Every field of the form sits in a ruled cell of the sheet.
    for (QWidget *w : findChildren<QWidget *>()) {
        const bool field = qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)
                           || qobject_cast<QAbstractSpinBox *>(w)
                           || (qobject_cast<QLabel *>(w) && w->property("digitCell").toBool());
        // Hidden fields are skipped, and so is the line edit inside a spin box (its parent is the
        // spin box). Each spin box therefore gets a single cell.
        if (!field || !w->isVisibleTo(this) || qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
            continue;
        const QRect r(w->mapTo(this, QPoint(0, 0)), w->size());
        // The cell extends 2 pixels beyond the field on the left and top and 1 pixel on the right
        // and bottom.
        p.drawRect(r.adjusted(-2, -2, 1, 1));
    }
    // The double frame of the sheet.
    pen.setWidth(2);
    p.setPen(pen);
    p.drawRect(rect().adjusted(1, 1, -1, -1));
    pen.setWidth(1);
    p.setPen(pen);
    p.drawRect(rect().adjusted(4, 4, -5, -5));
}
