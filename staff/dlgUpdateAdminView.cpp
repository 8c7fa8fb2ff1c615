/*
 * Shows and edits one staff member's rights matrix. ShowUserAdmin reads the rows of sR_AdminView
 * into the grid and into m_matrix, and every later change goes through m_matrix first, with
 * paintRow or paintAll copying its ticks back into the picture cells. Ticks change three ways: the
 * 전체 box, the seven right boxes, and a double-click on a cell. Saving pairs each row's hidden
 * screen code with m_matrix's flags for that row. BusyFlag is the shared guard: it is nonzero
 * while loading or saving, and the handlers return early while it is set.
 */
#include "dlgUpdateAdminView.h"

#include "AdminRights.h"
#include "AppState.h"
#include "Db.h"
#include "LookupParts.h"
#include "MsgBox.h"
#include "Rights.h"
#include "SpreadGrid.h"
#include "StaffWindows.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Captions of the seven right boxes, in the order of Right and of the right columns, so box i
// marks right i.
const char *const kRightNames[] = {" 조회", " 집계", " 등록", " 수정", " 삭제", " 출력", " 문자"};

// Our own tick: a green check mark.
QPixmap tickPicture()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 140, 60), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(3, 8.5), QPointF(6.5, 12));
    p.drawLine(QPointF(6.5, 12), QPointF(13, 4));
    return pm;
}

// Codes of A, C, E … Y: every second letter, so neighbouring groups alternate.
bool bandedCode(const QString &code)
{
    // Only the first character of the trimmed code counts. "A10" gives 'A', and 0 % 2 == 0, so it
    // is banded; "B01" gives 1, so it is not. A blank code yields a null QChar, which is below
    // 'A', and lowercase letters lie above 'Z', so both stay white.
    const QChar first = code.trimmed().isEmpty() ? QChar() : code.trimmed().at(0);
    return first >= QLatin1Char('A') && first <= QLatin1Char('Z') && (first.unicode() - 'A') % 2 == 0;
}

QLabel *valuePanel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Staff and group names are shown as typed, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(120);
    label->setStyleSheet(QStringLiteral("QLabel { background: white; padding: 2px; }"));
    return label;
}
} // namespace

dlgUpdateAdminView::dlgUpdateAdminView(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(kRightsMatrixName);
    setWindowTitle(QStringLiteral("사용자 권한설정"));
    buildLayout();
    // BusyFlag is forced to -1 while the grid is laid out and then put back to its earlier value,
    // not to 0. The handlers that return on a nonzero flag therefore ignore anything raised in
    // between.
    const int busy = BusyFlag;
    BusyFlag = -1;
    SetSpreadTitle();
    BusyFlag = busy;
    resize(640, 720);
}

void dlgUpdateAdminView::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    head->addWidget(MakeTitleLabel(QStringLiteral("직원번호"), this));
    Panel1 = valuePanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    head->addWidget(Panel1);
    head->addWidget(MakeTitleLabel(QStringLiteral("직원성명"), this));
    PLTitle = valuePanel(this);
    PLTitle->setObjectName(QStringLiteral("PLTitle"));
    head->addWidget(PLTitle, 1);
    root->addLayout(head);

    auto *Panel2 = new QFrame(this);
    Panel2->setFrameShape(QFrame::StyledPanel);
    auto *boxes = new QHBoxLayout(Panel2);
    boxes->addWidget(new QLabel(QStringLiteral("권한부여"), Panel2));
    Check1 = new QCheckBox(QStringLiteral(" 전체"), Panel2);
    Check1->setStyleSheet(QStringLiteral("QCheckBox { background: white; }"));
    boxes->addWidget(Check1);
    // Each right box's lambda captures its own index i, marks only that right in m_matrix and
    // repaints every row. QCheckBox::clicked comes from user clicks, so setting a box's state in
    // code does not reach it.
    for (size_t i = 0; i < chkPressmision.size(); ++i) {
        chkPressmision[i] = new QCheckBox(QString::fromUtf8(kRightNames[i]), Panel2);
        boxes->addWidget(chkPressmision[i]);
        connect(chkPressmision[i], &QCheckBox::clicked, this, [this, i](bool on) {
            if (BusyFlag)
                return;
            m_matrix.markRight(int(i), on);
            paintAll();
        });
    }
    boxes->addStretch(1);
    connect(Check1, &QCheckBox::clicked, this, [this](bool on) {
        if (BusyFlag)
            return;
        m_matrix.markAll(on);
        paintAll();
    });
    root->addWidget(Panel2);

    fpSpread = new SpreadGrid(this);
    root->addWidget(fpSpread, 1);
    connect(fpSpread, &SpreadGrid::cellDoubleClicked, this, &dlgUpdateAdminView::fpSpread_DblClick);

    // ImgCheck is in no layout and stays hidden; it only holds the tick that paintRow copies into
    // each ticked cell.
    ImgCheck = new QLabel(this);
    ImgCheck->setPixmap(tickPicture());
    ImgCheck->hide();

    auto *legend = new QHBoxLayout;
    legend->addWidget(new QLabel(QStringLiteral("※ 해당항목을 더블클릭하여 설정하시길 바랍니다."), this));
    legend->addStretch(1);
    legend->addWidget(new QLabel(QStringLiteral("※ 권한부여 상태 : "), this));
    auto *tick = new QLabel(this);
    tick->setPixmap(tickPicture());
    legend->addWidget(tick);
    legend->addWidget(new QLabel(QStringLiteral("※ 권한부여 없음 : (빈 공백) "), this));
    root->addLayout(legend);

    auto *bar = new QHBoxLayout;
    bar->addStretch(1);
    BtnFunc[Func::Save] = MakeLookupButton(QStringLiteral("저장(F2)"), this);
    BtnFunc[Func::Close] = MakeLookupButton(QStringLiteral("닫기(E)"), this);
    for (int i : {0, 1}) {
        bar->addWidget(BtnFunc[size_t(i)]);
        connect(BtnFunc[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnFunc_Click(i); });
    }
    root->addLayout(bar);
}

void dlgUpdateAdminView::SetSpreadTitle()
{
    InitSpreadStyle(fpSpread);
    fpSpread->SetMaxCols(Col::Code);
    const struct {
        const char *heading;
        double width;
    } cols[] = {{"상위메뉴", 11}, {"하위메뉴", 15}, {"전체", 8}, {"조회", 6.5}, {"집계", 6.5}, {"등록", 6.5},
                {"수정", 6.5},   {"삭제", 6.5},   {"출력", 6.5}, {"문자", 6.5}, {"", 4}};
    // The loop reads cols[c - 1] for every column up to Col::Code, so the table needs one entry
    // per column in this order, ending with the hidden code.
    for (int c = 1; c <= Col::Code; ++c) {
        fpSpread->SetColHeader(c, QString::fromUtf8(cols[c - 1].heading));
        fpSpread->SetColWidth(c, cols[c - 1].width);
    }
    SetSpreadColAlign(fpSpread, RightsMatrix::kMenuCol, 2);
    for (int c = RightsMatrix::kAllCol; c <= RightsMatrix::kLastRightCol; ++c) {
        fpSpread->SetColType(c, SpreadCellType::Picture);
        fpSpread->SetColAlign(c, Qt::AlignCenter);
    }
    // The code column is hidden but still holds text, which Sp_SaveAdminView reads back as the key
    // of each rights row.
    SetSpreadColHidden(fpSpread, Col::Code, true);
    fpSpread->SetMaxRows(0);
}

void dlgUpdateAdminView::ShowUserAdmin(const QString &nUserCd)
{
    const QString id = nUserCd.trimmed();
    if (id.isEmpty())
        return;
    BusyFlag = -1;
    if (!DbOpen())
        DbOpen();
    // On a failed read the connection is closed and BusyFlag cleared, and the grid keeps what it
    // showed before.
    if (!DbOpenProc(QStringLiteral("sR_AdminView"), {id})) {
        DbClose();
        BusyFlag = 0;
        return;
    }
    // The rows are held in r before DbClose, and only r is read after it.
    const Recordset r = DbRecordset;
    DbClose();
    std::vector<std::array<QVariant, RightsMatrix::kRights>> flags;
    fpSpread->SetRedraw(false);
    fpSpread->SetMaxRows(r.RecordCount());
    int row = 0;
    // Columns follow adminRights: 1 is the screen code, 2 and 3 are the menu and sub-menu names,
    // and from 4 come the kRights flags, IsRead first.
    for (const QVariantList &values : r.Rows()) {
        ++row;
        fpSpread->SetText(RightsMatrix::kMenuCol, row, values.at(2).toString());
        fpSpread->SetText(RightsMatrix::kSubMenuCol, row, values.at(3).toString());
        fpSpread->SetText(Col::Code, row, values.at(1).toString());
        std::array<QVariant, RightsMatrix::kRights> rowFlags;
        for (int i = 0; i < RightsMatrix::kRights; ++i)
            rowFlags[size_t(i)] = values.at(4 + i);
        flags.push_back(rowFlags);
        const QColor band = bandedCode(values.at(1).toString()) ? QColor(243, 245, 246) : QColor(Qt::white);
        fpSpread->SetCellColor(RightsMatrix::kMenuCol, row, QColor(241, 243, 250), QColor());
        fpSpread->SetCellColor(RightsMatrix::kSubMenuCol, row, QColor(255, 255, 214), QColor());
        fpSpread->SetCellColor(RightsMatrix::kAllCol, row, QColor(248, 240, 213), QColor());
        for (int c = RightsMatrix::kFirstRightCol; c <= RightsMatrix::kLastRightCol; ++c)
            fpSpread->SetCellColor(c, row, band, QColor());
    }
    // m_matrix receives the raw flag values in row order, so grid row n is matrix row n. The ticks
    // shown come from m_matrix.ticked, not from these values directly.
    m_matrix.setRows(flags);
    paintAll();
    fpSpread->SetRedraw(true);
    BusyFlag = 0;
}

void dlgUpdateAdminView::paintRow(int row)
{
    // The shared empty pixmap clears a cell whose right is not ticked. The range starts at
    // kAllCol, so 전체 is repainted from m_matrix too.
    static const QPixmap none;
    for (int c = RightsMatrix::kAllCol; c <= RightsMatrix::kLastRightCol; ++c)
        fpSpread->SetCellPicture(c, row, m_matrix.ticked(c, row) ? ImgCheck->pixmap() : none);
}

void dlgUpdateAdminView::paintAll()
{
    for (int r = 1; r <= m_matrix.rowCount(); ++r)
        paintRow(r);
}

// Only the double-clicked row is repainted, and only when m_matrix.doubleClick returns true; this
// handler does not look at BusyFlag.
void dlgUpdateAdminView::fpSpread_DblClick(int col, int row)
{
    if (m_matrix.doubleClick(col, row))
        paintRow(row);
}

void dlgUpdateAdminView::BtnFunc_Click(int index)
{
    if (BusyFlag)
        return;
    if (index == Func::Save) {
        if (!Sp_SaveAdminView())
            return; // reported; the ticks stay as they are
        // On success the dialog is hidden before the message box shows and is accepted only after
        // the box is dismissed.
        hide();
        MsgBox(QStringLiteral("설정완료 : 해당 직원에 대한 권한설정이 정상적으로 완료되었습니다."),
               MsgIcon::Information, MsgButtons::OK, QStringLiteral("권한설정"));
        accept();
    } else if (index == Func::Close) {
        QDialog::reject();
    }
}

bool dlgUpdateAdminView::Sp_SaveAdminView()
{
    // The hourglass and BusyFlag stay on for the whole save and are both reset before the single
    // return, whatever the outcome.
    SetMousePointer(MousePointer::Hourglass);
    BusyFlag = -1;
    std::vector<RightsRow> rows;
    for (int r = 1; r <= m_matrix.rowCount(); ++r)
        rows.emplace_back(fpSpread->Text(Col::Code, r).trimmed(), m_matrix.flags(r));
    const QString adminId = PLTitle->property("Tag").toString().trimmed();
    if (!DbOpen())
        DbOpen();
    // saved is false when the connection did not open or DbRun reports failure. LoadUserRights
    // runs before the connection is closed.
    const bool saved = DbIsOpen() && DbRun([&](DbSession &s) { SaveAdminRights(s, adminId, rows); });
    // The logged-in user's own rights take effect at once.
    if (saved)
        LoadUserRights();
    DbClose();
    BusyFlag = 0;
    SetMousePointer(MousePointer::Default);
    return saved;
}

void dlgUpdateAdminView::keyPressEvent(QKeyEvent *event)
{
    // F12 and Esc return here without reaching QDialog, so while BusyFlag is set neither saves nor
    // closes.
    if (event->key() == Qt::Key_F12) {
        if (!BusyFlag)
            BtnFunc_Click(Func::Save);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        if (!BusyFlag)
            BtnFunc_Click(Func::Close);
        return;
    }
    QDialog::keyPressEvent(event);
}

void dlgUpdateAdminView::reject()
{
    // Any call to reject, including QDialog's own handling, is refused while BusyFlag is nonzero.
    if (!BusyFlag)
        QDialog::reject();
}
