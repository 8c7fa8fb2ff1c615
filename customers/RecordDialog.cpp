#include "RecordDialog.h"
#include "Input.h"

#include "AppState.h"
#include "Db.h"
#include "MsgBox.h"
#include "LookupParts.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "dlgSerchAddress.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char *const kTag = "Tag";
const QString kCodePicker = QStringLiteral("dlgBasicCode");
const QString kAddressPicker = QStringLiteral("dlgSerchAddress");

QIcon crossIcon()
{
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(190, 40, 40), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(24, 24));
    p.drawLine(QPointF(24, 8), QPointF(8, 24));
    return QIcon(pix);
}
} // namespace

RecordDialog::RecordDialog(QWidget *parent)
    : EditDialog(parent)
{
    buildCalendar();
}

QString RecordDialog::BoxText(const QWidget *box)
{
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(box))
        return edit->toPlainText();
    return {};
}

void RecordDialog::SetBoxText(QWidget *box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(text);
    else if (auto *edit = qobject_cast<QPlainTextEdit *>(box))
        edit->setPlainText(text);
}

QString RecordDialog::BoxTag(const QWidget *box)
{
    return TagOf(box);
}

void RecordDialog::SetBoxTag(QWidget *box, const QString &tag)
{
    SetTag(box, tag);
}

QVariant RecordDialog::CodeOrNull(const QWidget *box)
{
    return BoxText(box).trimmed().isEmpty() ? QVariant() : TextOrNull(BoxTag(box));
}

QFrame *RecordDialog::TextPanel(QWidget *box, QWidget *parent)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return MakeTextPanel(line, parent);
    auto *panel = new QFrame(parent);
    panel->setFrameShape(QFrame::StyledPanel);
    auto *l = new QHBoxLayout(panel);
    l->setContentsMargins(2, 2, 2, 2);
    box->setParent(panel);
    if (auto *edit = qobject_cast<QFrame *>(box))
        edit->setFrameShape(QFrame::NoFrame);
    l->addWidget(box);
    return panel;
}

void RecordDialog::MakePickerBox(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        line->setReadOnly(true);
        line->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(247, 247, 247); }"));
    }
}

QLabel *RecordDialog::RequiredMark(QWidget *parent)
{
    auto *mark = new QLabel(QStringLiteral("※"), parent);
    mark->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    return mark;
}

QPushButton *RecordDialog::ClearButton(QWidget *parent)
{
    QPushButton *b = MakeLookupButton(QString(), parent);
    b->setIcon(crossIcon());
    b->setIconSize(QSize(14, 14));
    b->setToolTip(QStringLiteral("지우기"));
    return b;
}

void RecordDialog::AddFieldRow(QGridLayout *grid, int row, int col, QLabel *title, QWidget *field, bool required,
                               std::initializer_list<QWidget *> beside)
{
    auto *caption = new QHBoxLayout;
    caption->setSpacing(2);
    caption->addWidget(title, 1);
    if (required)
        caption->addWidget(RequiredMark(title->parentWidget()));
    grid->addLayout(caption, row, col);
    auto *cell = new QHBoxLayout;
    cell->setSpacing(2);
    cell->addWidget(field, 1);
    for (QWidget *w : beside)
        cell->addWidget(w);
    grid->addLayout(cell, row, col + 1);
}

void RecordDialog::AddSaveBar(QBoxLayout *root)
{
    auto *bar = new QHBoxLayout;
    auto *stamps = new QVBoxLayout;
    for (QLabel *&label : LblRegDt) {
        label = new QLabel(this);
        label->setTextFormat(Qt::PlainText); // staff names are data, never markup
        label->setStyleSheet(QStringLiteral("QLabel { color: rgb(60, 60, 120); }"));
        stamps->addWidget(label);
    }
    bar->addLayout(stamps, 1);
    BtnFunc[0] = MakeLookupButton(QStringLiteral("저장(F2)"), this);
    BtnFunc[1] = MakeLookupButton(QStringLiteral("닫기(E)"), this);
    for (int i : {0, 1}) {
        bar->addWidget(BtnFunc[size_t(i)]);
        connect(BtnFunc[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnFunc_Click(i); });
    }
    root->addLayout(bar);
}

bool RecordDialog::LoadRecord(const QString &procedure, const QVariantList &args, const QString &notFoundText,
                              const QString &title, Recordset &row)
{
    BusyFlag = -1;
    if (!DbOpen())
        DbOpen();
    if (!DbOpenProc(procedure, args)) {
        BusyFlag = 0;
        return false; // reported
    }
    row = DbRecordset;
    if (row.RecordCount() > 0)
        return true;
    DbClose();
    BusyFlag = 0;
    MsgBox(notFoundText, MsgIcon::Exclamation, MsgButtons::OK, title);
    return false;
}

void RecordDialog::ShowStamps(const Recordset &row, const char *regDate, const char *regName, const char *editDate,
                              const char *editName)
{
    const auto text = [&row](const char *field) { return row.Text(QString::fromLatin1(field)).trimmed(); };
    LblRegDt[0]->setText(QStringLiteral("등록일시 : ") + text(regDate) + QStringLiteral(", 등록자 : ") + text(regName));
    LblRegDt[1]->setText(row.IsNull(QString::fromLatin1(editDate))
                             ? QString()
                             : QStringLiteral("수정일시 : ") + text(editDate) + QStringLiteral(", 수정자 : ")
                                   + text(editName));
}

void RecordDialog::ShowBasicCodeSelect(const QString &aType, QWidget *box, QWidget *next)
{
    setCursor(Qt::WaitCursor);
    WindowRegistry &registry = WindowRegistry::instance();
    if (QPointer<PickerDialog> picker = qobject_cast<PickerDialog *>(registry.load(kCodePicker))) {
        picker->BTYPE(aType);
        const int result = picker->DoModal();
        SpreadGrid *grid = picker ? picker->fpSpread : nullptr;
        if (result == 0 && grid && grid->MaxRows() > 0) {
            const int row = grid->ActiveRow();
            SetBoxText(box, GetSpreadCellText(grid, 3, row).trimmed());
            SetBoxTag(box, GetSpreadCellText(grid, 2, row).trimmed());
            next->setFocus();
        } else if (result != 0) {
            next->setFocus();
        }
    }
    unsetCursor();
    registry.unload(kCodePicker);
}

void RecordDialog::ShowAddressSearch(QWidget *zip, QWidget *address, QWidget *detail, QWidget *next)
{
    setCursor(Qt::WaitCursor);
    WindowRegistry &registry = WindowRegistry::instance();
    if (QPointer<dlgSerchAddress> picker = qobject_cast<dlgSerchAddress *>(registry.load(kAddressPicker))) {
        const int result = picker->DoModal();
        if (result == 0 && picker && picker->spAddress->MaxRows() > 0) {
            SetBoxText(zip, picker->LBL_ZIPCODE->text().trimmed());
            SetBoxText(address, picker->txtAddress->text().trimmed());
            SetBoxText(detail, picker->txtLastAddress->text().trimmed());
            next->setFocus();
        } else if (result != 0) {
            next->setFocus();
        }
    }
    unsetCursor();
    registry.unload(kAddressPicker);
}

void RecordDialog::buildCalendar()
{
    PlMonthView = new QFrame(this);
    PlMonthView->setFrameShape(QFrame::Box);
    PlMonthView->setAutoFillBackground(true);
    MonthView = new QCalendarWidget(PlMonthView);
    MonthView->setSelectedDate(QDate::currentDate());
    btnMonthView[0] = MakeLookupButton(QStringLiteral("오늘로"), PlMonthView);
    btnMonthView[1] = MakeLookupButton(QStringLiteral("취소"), PlMonthView);
    auto *l = new QVBoxLayout(PlMonthView);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(MonthView);
    auto *bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(btnMonthView[0]);
    bar->addWidget(btnMonthView[1]);
    l->addLayout(bar);
    PlMonthView->adjustSize();
    PlMonthView->hide();

    connect(MonthView, &QCalendarWidget::activated, this, [this](const QDate &d) {
        if (!BusyFlag)
            writeCalendarDate(d);
    });
    connect(MonthView, &QCalendarWidget::clicked, this, [this](const QDate &d) {
        if (!BusyFlag)
            writeCalendarDate(d);
    });
    // Today goes in as yyyy-mm-dd like any other date.
    connect(btnMonthView[0], &QPushButton::clicked, this, [this] {
        MonthView->setSelectedDate(QDate::currentDate());
        writeCalendarDate(QDate::currentDate());
    });
    connect(btnMonthView[1], &QPushButton::clicked, this, [this] {
        MonthView->setSelectedDate(QDate::currentDate());
        PlMonthView->hide();
    });
}

void RecordDialog::OpenCalendar(int tag, const QPoint &at)
{
    if (PlMonthView->isVisible()) {
        PlMonthView->hide();
        return;
    }
    PlMonthView->setProperty(kTag, QString::number(tag));
    PlMonthView->move(at);
    const QDate shown = QDate::fromString(BoxText(CalendarBox(tag)).trimmed(), QStringLiteral("yyyy-MM-dd"));
    MonthView->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
    PlMonthView->show();
    PlMonthView->raise();
    MonthView->setFocus();
}

void RecordDialog::writeCalendarDate(const QDate &date)
{
    bool ok = false;
    const int tag = PlMonthView->property(kTag).toString().toInt(&ok);
    PlMonthView->hide();
    QWidget *box = ok ? CalendarBox(tag) : nullptr;
    if (!box)
        return;
    SetBoxText(box, date.toString(QStringLiteral("yyyy-MM-dd")));
    if (QWidget *next = CalendarNext(tag))
        next->setFocus();
}

bool RecordDialog::TextsFit(const std::vector<FieldLimit> &fields)
{
    const int bad = FirstTooLong(fields);
    if (bad < 0)
        return true;
    ShowTooLong(fields[size_t(bad)]);
    return false;
}
