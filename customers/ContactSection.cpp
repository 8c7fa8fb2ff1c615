/*
 * Provides the contact-person section of the customer and company dialogs: three icon buttons
 * above a grid. SetSubSpreadTitle lays out the grid's columns and leaves it empty. Sp_ShowCust_Sub
 * fills it from the read procedure for the section's kind, on a connection the caller has opened.
 * BtnSubFunc_Click runs new, edit and delete, using a fresh contact dialog from WindowRegistry or
 * the delete procedure. The owner's key and unsaved state come from callbacks called at each use.
 * The shared BusyFlag is nonzero during a read and makes clicks and double-clicks do nothing.
 */
#include "ContactSection.h"

#include "AppState.h"
#include "Db.h"
#include "LookupParts.h"
#include "MsgBox.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "dlgUpdateCustomerSub.h"
#include "CustomerLogic.h"
#include "PositionalArgs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {
const QString kTitle = QStringLiteral("담당자");
constexpr long kNameBack = 0xD6FFFF;
// The read procedure's column count, which is also the most values copied from each record.
constexpr int kCols = 17;

// Draws the button icons at run time. index must be 0 to 2, because colours has three entries: 0
// gives a plus, 1 a stroke with a base line, anything else a minus.
QIcon buttonIcon(int index)
{
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colours[] = {QColor(40, 140, 60), QColor(40, 90, 170), QColor(190, 40, 40)};
    p.setPen(QPen(colours[index], 5, Qt::SolidLine, Qt::RoundCap));
    if (index == 0) { // a plus
        p.drawLine(QPointF(16, 6), QPointF(16, 26));
        p.drawLine(QPointF(6, 16), QPointF(26, 16));
    } else if (index == 1) { // a pencil stroke
        p.drawLine(QPointF(8, 24), QPointF(24, 8));
        p.drawLine(QPointF(6, 27), QPointF(12, 27));
    } else { // a minus
        p.drawLine(QPointF(6, 16), QPointF(26, 16));
    }
    return QIcon(pix);
}

QString procedureOf(const QString &kind)
{
    // The customer kind reads one procedure; every other kind, the company kind included, reads
    // the other.
    return kind == kCustomerOwnerKind ? QStringLiteral("sGet_CustomerSub") : QStringLiteral("sGet_CompanySub");
}

// A fresh contact dialog each time: a new contact starts from the design state.
dlgUpdateCustomerSub *loadContactDialog()
{
    WindowRegistry &registry = WindowRegistry::instance();
    // Unloading first discards any dialog left from an earlier use, so load builds a new one.
    // qobject_cast yields null if the registered window is of another type.
    registry.unload(kContactDialog);
    return qobject_cast<dlgUpdateCustomerSub *>(registry.load(kContactDialog));
}
} // namespace

ContactSection::ContactSection(QString kind, std::function<QString()> ownerKey, std::function<bool()> ownerIsNew,
                               QWidget *parent)
    : QWidget(parent)
    , m_kind(std::move(kind))
    , m_ownerKey(std::move(ownerKey))
    , m_ownerIsNew(std::move(ownerIsNew))
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    bar->addStretch();
    const char *tips[] = {"담당자 등록", "담당자 수정", "담당자 삭제"};
    for (int i = 0; i < 3; ++i) {
        BtnSubFunc[size_t(i)] = MakeLookupButton(QString(), this);
        BtnSubFunc[size_t(i)]->setIcon(buttonIcon(i));
        BtnSubFunc[size_t(i)]->setIconSize(QSize(14, 14));
        BtnSubFunc[size_t(i)]->setToolTip(QString::fromUtf8(tips[i]));
        bar->addWidget(BtnSubFunc[size_t(i)]);
        // i is captured by value, so each button passes its own index: 0 new, 1 edit, 2 delete.
        connect(BtnSubFunc[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnSubFunc_Click(i); });
    }
    root->addLayout(bar);
    fpSpread = new SpreadGrid(this);
    root->addWidget(fpSpread, 1);
    connect(fpSpread, &SpreadGrid::cellDoubleClicked, this, [this](int, int row) {
        // Row 0 is the header, so only a double-click on a data row starts an edit, and only when
        // not busy.
        if (row >= 1 && !BusyFlag)
            BtnSubFunc_Click(1);
    });
}

void ContactSection::SetSubSpreadTitle()
{
    InitSpreadStyle(fpSpread);
    fpSpread->SetMaxCols(kCols);
    fpSpread->SetRowHeight(0, 14);
    fpSpread->SetRowHeight(-1, 14);
    fpSpread->SetFrozenCols(Col::Name);
    const struct {
        int col;
        const char *heading;
        double width;
        bool centred;
    } shown[] = {{Col::Name, "담당자명", 10, true},   {Col::Dept, "부서", 8, true},
                 {Col::Position, "직책", 8, true},   {Col::Phone, "전화번호", 11, false},
                 {Col::Mobile, "휴대번호", 11, false}, {Col::Email, "이메일", 15, false},
                 {Col::Remark, "비고사항", 20, false}};
    for (const auto &c : shown) {
        fpSpread->SetColHeader(c.col, QString::fromUtf8(c.heading));
        fpSpread->SetColWidth(c.col, c.width);
        if (c.centred)
            SetSpreadColAlign(fpSpread, c.col, 2);
    }
    // The grid stays empty until Sp_ShowCust_Sub sets the row count.
    fpSpread->SetMaxRows(0);
    // Every column 1 to 17 missing from the shown table is hidden. That covers Key (1), 2, 4, 6
    // and 12 to 17; Key is still read by text when editing or deleting.
    for (int c = 1; c <= kCols; ++c)
        if (std::none_of(std::begin(shown), std::end(shown), [c](const auto &s) { return s.col == c; }))
            SetSpreadColHidden(fpSpread, c, true);
}

void ContactSection::Sp_ShowCust_Sub()
{
    // The previous value is put back afterwards, so a read started while a caller holds BusyFlag
    // does not clear it. The value -1 blocks clicks during the read.
    const int busy = BusyFlag;
    BusyFlag = -1;
    SetMousePointer(MousePointer::Hourglass);
    // If the procedure fails, the grid keeps its previous rows.
    if (DbOpenProc(procedureOf(m_kind), {m_ownerKey().trimmed()})) {
        const Recordset &r = DbRecordset;
        fpSpread->SetMaxRows(r.RecordCount());
        const auto &rows = r.Rows();
        // Record field c goes to grid column c + 1. A short record fills only its own columns;
        // fields past the seventeenth are ignored.
        for (int row = 0; row < int(rows.size()); ++row)
            for (int c = 0; c < kCols && c < rows[size_t(row)].size(); ++c)
                fpSpread->SetText(c + 1, row + 1, rows[size_t(row)].at(c).toString());
        // Paints column 3, the Name column, with kNameBack once all rows are written.
        PaintSpreadCell(fpSpread, 3, -1, kNameBack, 0);
    }
    SetMousePointer(MousePointer::Default);
    BusyFlag = busy;
}

void ContactSection::BtnSubFunc_Click(int index)
{
    // Does nothing while busy or for an index outside 0 to 2.
    if (BusyFlag || index < 0 || index > 2)
        return;
    // An unsaved owner has no key yet to attach contacts to.
    if (m_ownerIsNew()) {
        MsgBox(QStringLiteral("등록모드 : 신규 고객 등록시에는 담당자를 등록 하실수가 없습니다. 저장 하신후 다시 "
                              "사용하여 주십시오."),
               MsgIcon::Critical, MsgButtons::OK, kTitle);
        return;
    }
    const QString owner = m_ownerKey().trimmed();
    if (index == 0) {
        // The block runs only when the dialog loaded as a dlgUpdateCustomerSub; the QPointer goes
        // null if the dialog is deleted.
        if (QPointer<dlgUpdateCustomerSub> d = loadContactDialog()) {
            d->pboolAdd = true;
            d->pSubType = m_kind;
            d->SetOwnerKey(owner);
            d->exec();
        }
        return;
    }
    // Edit and delete need at least one row in the grid.
    if (fpSpread->MaxRows() < 1)
        return;
    const int row = fpSpread->ActiveRow();
    // When ActiveRow is below 1 the key is empty, and both edit and delete stop with a box.
    const QString key = row >= 1 ? fpSpread->Text(Col::Key, row).trimmed() : QString();
    if (index == 1) {
        if (key.isEmpty()) {
            MsgBox(QStringLiteral("담당자 수정 : 수정 하실 대상을 선택하여 주십시오."), MsgIcon::Critical,
                   MsgButtons::OK, kTitle);
            return;
        }
        QPointer<dlgUpdateCustomerSub> d = loadContactDialog();
        if (!d)
            return;
        d->setWindowTitle(QStringLiteral("담당자 수정"));
        d->pboolAdd = false;
        d->pSubType = m_kind;
        d->SetOwnerKey(owner);
        d->Sp_GetsCust(key);
        if (d) // not shown: the contact was not found
            WindowRegistry::instance().unload(kContactDialog);
        // An edit always ends with BusyFlag cleared.
        BusyFlag = 0;
        return;
    }
    if (key.isEmpty()) {
        MsgBox(QStringLiteral("담당자 삭제 : 삭제하실 대상을 선택하여 주십시오."), MsgIcon::Critical, MsgButtons::OK,
               kTitle);
        return;
    }
    const QString name = fpSpread->Text(Col::Name, row).trimmed();
    if (MsgBox(QStringLiteral("삭제확인 : ") + name + QStringLiteral("님을 삭제하시겠습니까.?"), MsgIcon::Question,
               MsgButtons::YesNo, QStringLiteral("담당자 삭제"))
        != MsgAnswer::Yes)
        return;
    // If the first open fails, it tries once more.
    if (!DbOpen())
        DbOpen();
    // Arguments are placed by position; only the kind and the contact key are set.
    PositionalArgs<ContactDeleteArg::Index> contact;
    contact[ContactDeleteArg::Kind] = m_kind;
    contact[ContactDeleteArg::Contact] = key;
    if (!DbOpenProc(QStringLiteral("sD_Customer_Sub"), contact.list()))
        return; // reported; the work stops there
    // The grid is reloaded on the still-open connection, as Sp_ShowCust_Sub expects, before the
    // connection is closed.
    Sp_ShowCust_Sub();
    DbClose();
    MsgBox(QStringLiteral("삭제완료 : 정상적으로 담당자가 삭제 되었습니다."), MsgIcon::Information, MsgButtons::OK,
           kTitle);
}
