/*
 * Wraps an entry box in a styled frame with a 2-pixel margin and returns the frame, which the
 * caller places where the box would go. The box is moved into the frame. A QLineEdit loses its own
 * border so that only the frame's border shows, and the frame fills its background so that it can
 * carry a colour around the box.
 */
#include "OfficeParts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>

QFrame *MakeEntryPanel(QWidget *box, QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    auto *l = new QHBoxLayout(panel);
    l->setContentsMargins(2, 2, 2, 2);
    box->setParent(panel);
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setFrame(false);
    l->addWidget(box);
    return panel;
}
