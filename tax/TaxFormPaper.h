#pragma once

#include <QColor>
#include <QFrame>

// The paper tax invoice drawn behind the form's fields: a tinted sheet, a
// double frame and one ruled cell around every field, all in the ink of the
// kind (blue for a purchase invoice, red for a sales invoice). Captions that
// carry the property "paperCaption" are written in the same ink.
class TaxFormPaper : public QFrame {
    Q_OBJECT
public:
    explicit TaxFormPaper(QWidget *parent = nullptr);

    void setInk(const QColor &ink);
    QColor ink() const { return m_ink; }
    // The pale sheet colour that goes with the ink.
    QColor sheet() const;

    // Marks a label as a printed caption of the form.
    static void markCaption(QWidget *label);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_ink{255, 0, 0};
};
