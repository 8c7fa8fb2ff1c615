/*
 * The staff picker: the level radio buttons refill the channel combo from sR_Serch_Agent, and the
 * search sends the combo's selected entry, the level, the user's scope and the search text to
 * sR_Serch_Admin, then binds the result to spSawon. Combo entries carry data -1 for headings and
 * separators, 1 for the group entry and 0 for a channel, so the search can tell them apart.
 * Choosing a level only changes the combo; the grid changes on the next search. Before any level
 * is clicked, the combo holds only the group heading and m_level is Group.
 */
#include "dlgSerchAdmin.h"

#include "AppState.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Input.h"
#include "LookupArgs.h"
#include "LookupParts.h"
#include "SpreadGrid.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString kSerchAdminCaption = QStringLiteral("직원 찾기");
// Separators carry data -1, like headings, so selecting one searches as if no specific channel
// were chosen.
const QString kSeparator = QString(30, QLatin1Char('-'));
const QColor kSerchAdminNameTint(232, 236, 243);
const QColor kSerchAdminHeaderShade(246, 246, 246);

QString heading(int blanks, const QString &what)
{
    // For example, heading(14, "영업그룹") gives 14 spaces followed by "--   영업그룹 전체   --".
    return QString(blanks, QLatin1Char(' ')) + QStringLiteral("--   ") + what + QStringLiteral(" 전체   --");
}
} // namespace

dlgSerchAdmin::dlgSerchAdmin(QWidget *parent)
    : PickerDialog(parent)
{
    setWindowTitle(kSerchAdminCaption);
    buildLayout();
    SetSpreadTitle();
    cbAgentCd->clear();
    cbAgentCd->addItem(heading(14, QStringLiteral("영업그룹")), -1);
    cbAgentCd->setCurrentIndex(0);
    // Matches the radio button AddChannelLevelRow checks by default, so the first search uses the
    // group level.
    m_level = Level::Group;
    resize(760, 520);
}

void dlgSerchAdmin::buildLayout()
{
    auto *root = new QVBoxLayout(this);

    AddChannelLevelRow(root, LblTitle[Title::Level], optLevel,
                       {" 채널전체", " 지사", " 지점", " 대리점", " 영업그룹"}, Level::Group, this,
                       [this](int i) { optLevel_Click(i); });

    auto *channel = new QHBoxLayout;
    LblTitle[Title::Channel] = MakeTitleLabel(QStringLiteral("영업채널"), this);
    cbAgentCd = new QComboBox(this);
    channel->addWidget(LblTitle[Title::Channel]);
    channel->addWidget(cbAgentCd, 1);
    root->addLayout(channel);

    AddLookupSearchRow(root, QStringLiteral("채널명칭"), LblTitle[Title::Search], txtSerch, PLtxtBack18, BtnSerch, this);

    Label2 = new QLabel(kLookupHint, this);
    root->addWidget(Label2);
    spSawon = new SpreadGrid(this);
    fpSpread = spSawon;
    root->addWidget(spSawon, 1);

    AddChooseCloseBar(root, BtnFunc[Func::Choose], BtnFunc[Func::Close], this);

    WireLookup(txtSerch, PLtxtBack18, BtnSerch, BtnFunc[Func::Choose], BtnFunc[Func::Close], spSawon, [this] { BtnSerch_Click(); });
}

void dlgSerchAdmin::SetSpreadTitle()
{
    struct Column {
        const char *title;
        double width;
        bool centred;
        bool shown;
    };
    // Hidden columns still receive data from BindSpread; 15 columns are declared, and the first
    // two (id and name) are frozen below so they stay in view.
    static const Column columns[] = {
        {"직원번호", 10, true, true}, {"직원성명", 10, true, true}, {"생년월일", 12, false, true},
        {"직위", 8, true, false},     {"전화번호", 11, false, false}, {"휴대번호", 11, false, true},
        {"", 8, false, false},        {"소속채널", 15, false, true}, {"상태", 8, true, true},
        {"", 8, false, false},        {"", 8, false, false},       {"", 8, false, false},
        {"", 8, false, false},        {"", 8, false, false},       {"", 8, false, false},
    };
    InitSpreadStyle(spSawon);
    spSawon->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pal = spSawon->horizontalHeader()->palette();
    pal.setColor(QPalette::Button, kSerchAdminHeaderShade);
    spSawon->horizontalHeader()->setPalette(pal);
    spSawon->SetMaxCols(int(std::size(columns)));
    for (int c = 1; c <= int(std::size(columns)); ++c) {
        const Column &col = columns[c - 1];
        spSawon->SetColHeader(c, QString::fromUtf8(col.title));
        spSawon->SetColWidth(c, col.width);
        if (col.centred)
            SetSpreadColAlign(spSawon, c, 2);
        spSawon->SetColHidden(c, !col.shown);
    }
    spSawon->SetFrozenCols(2);
    SetRowHeaderWidth(spSawon, 4);
    spSawon->SetMaxRows(0);
}

void dlgSerchAdmin::optLevel_Click(int index)
{
    // An index outside the five buttons is ignored.
    if (index < 0 || index >= int(optLevel.size()))
        return;
    if (!optLevel[size_t(index)]->isChecked()) {
        // Setting the check from code fires the toggle, which calls this handler again with the
        // button checked, and that call does the work.
        optLevel[size_t(index)]->setChecked(true); // the toggle runs this handler
        return;
    }
    SetMousePointer(MousePointer::Hourglass);
    if (!DbOpen())
        DbOpen();
    // The combo is cleared first, so a failed query leaves it empty while m_level still takes the
    // new level.
    cbAgentCd->clear();
    m_level = index;
    if (DbOpenProc(QStringLiteral("sR_Serch_Agent"), AgentComboArgs(index, CurrentAgentId))) {
        // running holds the level of the last listed entry, and a separator is added whenever a
        // record's AgentLevel differs from it. For example, at the All level running starts at 1
        // after the group entry, so records of levels 1, 1, 2 get one separator before the level-2
        // record.
        int running = index;
        if (index == Level::All) {
            cbAgentCd->addItem(heading(14, QStringLiteral("영업채널")), -1);
            cbAgentCd->addItem(kSeparator, -1);
            cbAgentCd->addItem(QStringLiteral("영업그룹"), 1);
            running = 1;
        } else if (index == Level::Agency) {
            cbAgentCd->addItem(heading(12, QStringLiteral("영업대리점")), -1);
        } else if (index == Level::Group) {
            cbAgentCd->addItem(heading(14, QStringLiteral("영업그룹")), -1);
        } else {
            // For the remaining levels the heading is built from the radio button's own caption.
            cbAgentCd->addItem(heading(14, QStringLiteral("영업") + optLevel[size_t(index)]->text().trimmed()), -1);
        }
        cbAgentCd->addItem(kSeparator, -1);
        Recordset &rs = DbRecordset;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const int level = rs.Text(QStringLiteral("AgentLevel")).toInt();
            if (level != running) {
                cbAgentCd->addItem(kSeparator, -1);
                running = level;
            }
            cbAgentCd->addItem(rs.Text(QStringLiteral("AgentNm")) + QStringLiteral(" ( ")
                                   + rs.Text(QStringLiteral("AgentID")) + QStringLiteral(" )"),
                               0);
        }
        cbAgentCd->setCurrentIndex(0);
    }
    // The cursor is reset and the connection closed whether or not the query succeeded.
    SetMousePointer(MousePointer::Default);
    DbClose();
}

void dlgSerchAdmin::BtnSerch_Click()
{
    RunLookupSearch([this] { return Sp_SerchAdmin(); });
}

bool dlgSerchAdmin::Sp_SerchAdmin()
{
    // An empty combo has index -1 and is sent as data -1.
    const AdminChannelEntry entry{cbAgentCd->currentIndex() >= 0 ? cbAgentCd->currentData().toInt() : -1,
                                  cbAgentCd->currentText()};
    if (!DbOpenProc(QStringLiteral("sR_Serch_Admin"),
                    AdminSearchArgs(entry, m_level, CurrentUserScope(), txtSerch->text())))
        return false;
    BindSpread(DbRecordset);
    const int rows = spSawon->MaxRows();
    for (int r = 1; r <= rows; ++r)
        spSawon->SetCellColor(Col::Name, r, kSerchAdminNameTint, QColor());
    // Choose is hidden, not just disabled, when nothing is found, and focus goes back to the
    // search box for another try.
    if (rows > 0) {
        BtnFunc[Func::Choose]->setVisible(true);
        spSawon->setFocus();
    } else {
        BtnFunc[Func::Choose]->setVisible(false);
        ShowNothingFound(windowTitle());
        txtSerch->setFocus();
    }
    // A successful query returns true even with zero rows; only a failed query returns false.
    return true;
}
