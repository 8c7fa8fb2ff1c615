/*
 * GUI tests for the organisation windows: the group list and editor, the channel list and editor,
 * and the organisation tree. The fixture seeds an operating and a stopped group, plus a 지사, a
 * stopped 지점 and a 대리점 in the operating group, and leaves the database closed. Tests open windows
 * through the window registry and drive them through their public handlers. They check grids,
 * counters and the message boxes captured in boxes, where a preset answer decides questions.
 * Rights come from logInClerk, which writes an Admin and an AdminView row for one screen. TearDown
 * unloads every window and delivers deferred deletes before the base class tears down.
 */
#include "AppState.h"
#include "CurrentUser.h"
#include "OrganisationTest.h"
#include "OrganisationWindows.h"
#include "Rights.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "dlgUpdateAgent.h"
#include "dlgUpdateAgentHead.h"
#include "frmAgent.h"
#include "frmAgentHead.h"
#include "frmAgentTree.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTest>

namespace {
const QString kClerk = QStringLiteral("A000000009");

void flushDeletes()
{
    // Windows closed with deleteLater are destroyed only when DeferredDelete events are delivered.
    // Without this call, IsFormLoaded and the next registry load would still find them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList gridColumn(const SpreadGrid *grid, int col)
{
    QStringList texts;
    // Grid rows are 1-based up to MaxRows, so the list is the column read top to bottom.
    for (int r = 1; r <= grid->MaxRows(); ++r)
        texts << grid->Text(col, r);
    return texts;
}

class OrganisationWindows : public OrganisationTest {
protected:
    void SetUp() override
    {
        OrganisationTest::SetUp();
        ClearCurrentUser();
        ClearUserRights();
        seoul = addGroup(u8("서울영업그룹"));
        // The "0" status makes this group stopped, which is why the group list's operating tab
        // shows one row and the stopped counter reads 1.
        busan = addGroup(u8("부산영업그룹"), u8("0"));
        office = addChannel(u8("강남지사"), 1, seoul);
        // The 지점 is stored stopped, with a registration number and a depositor resident number,
        // for the duplicate-number and masking checks.
        branch = addChannel({{u8("@AgentNm"), u8("역삼지점")}, {u8("@AgLevel"), 2}, {u8("@HeadID"), seoul},
                             {u8("@PreAgentID1"), office}, {u8("@AgStatus"), u8("0")},
                             {u8("@AgOwnRegNo"), u8("220-81-12345")}, {u8("@DepJuminNo"), u8("800101-1234567")}});
        // The 대리점 hangs under the 지점 with its first parent slot left empty.
        agency = addChannel(u8("역삼대리점"), 3, seoul, {}, branch);
        DbClose();
    }
    void TearDown() override
    {
        WindowRegistry::instance().unloadAll();
        flushDeletes();
        ClearCurrentUser();
        ClearUserRights();
        OrganisationTest::TearDown();
    }

    // A logged-in clerk whose flags R, S, I, U, D, P, E on screen hold.
    void logInClerk(const char *screen, const char *flags)
    {
        // Each flag character fills one AdminView column in order: IsRead, IsReadSum, IsInsert,
        // IsUpdate, IsDelete, IsPrint, IsEtcService. For example, "1011111" grants everything but
        // the summary right, and "0111111" everything but reading.
        const QString f = QString::fromLatin1(flags);
        ASSERT_TRUE(DbOpen());
        exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, RegDt) "
                            "VALUES (?, '정직원', 'clerk', 'x', '2024-01-01 00:00:00')"),
             {kClerk});
        exec(QStringLiteral("INSERT INTO AdminView (AdminID, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, "
                            "IsDelete, IsPrint, IsEtcService) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {kClerk, QString::fromLatin1(screen), f.mid(0, 1), f.mid(1, 1), f.mid(2, 1), f.mid(3, 1), f.mid(4, 1),
              f.mid(5, 1), f.mid(6, 1)});
        CurrentAdminId = kClerk;
        CurrentAdminName = u8("정직원");
        LoadUserRights();
        DbClose();
    }

    template <class W>
    static W *openWindow(const QString &name)
    {
        // The result is null when the registry returns a window of another type or the window
        // never becomes active. processEvents then delivers what was queued while it was shown.
        auto *w = dynamic_cast<W *>(ShowOrRaiseWindow(name));
        if (!w)
            return nullptr;
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            return nullptr;
        QCoreApplication::processEvents();
        return w;
    }
    template <class D>
    static D *loadEditor(const QString &name)
    {
        // Unloading and flushing first make each call return a fresh instance instead of one left
        // over from an earlier step.
        WindowRegistry::instance().unload(name);
        flushDeletes();
        auto *d = qobject_cast<D *>(WindowRegistry::instance().load(name));
        // Kept after closing, so the test can look at it.
        if (d)
            d->setAttribute(Qt::WA_DeleteOnClose, false);
        return d;
    }
    int count(const char *table) const
    {
        // The table name is pasted into the SQL text, so the callers pass only literal table
        // names.
        return scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt();
    }

    QString seoul, busan, office, branch, agency;
};

TEST_P(OrganisationWindows, GroupListShowsRowsToAUserWithoutTheSummaryRight)
{
    // The second flag is 0, so this clerk lacks the summary right. The counters must stay hidden,
    // yet the rows still show and no box appears.
    logInClerk("E0000", "1011111");
    auto *list = openWindow<frmAgentHead>(kAgentHeadListName);
    ASSERT_TRUE(list);
    list->TabControl->setCurrentIndex(2); // 전체
    EXPECT_EQ(list->fpSpread->MaxRows(), 2);
    for (QLabel *counter : list->lblCnt)
        EXPECT_TRUE(counter->isHidden());
    EXPECT_EQ(boxes.count(), 0u);
    ASSERT_NE(list->SBarPanel2, nullptr);
    EXPECT_TRUE(list->SBarPanel2->text().startsWith(u8(" ▷ 접속된 사용자명 : [정직원]    권한상태 : ")));
    // "소속채널" counts the stopped 지점 too.
    const int row = gridColumn(list->fpSpread, frmAgentHead::Col::Id).indexOf(seoul) + 1;
    ASSERT_GT(row, 0);
    EXPECT_EQ(list->fpSpread->Text(frmAgentHead::Col::Channels, row), u8("3"));
}

TEST_P(OrganisationWindows, GroupEditorSavesAsksAboutTwinsAndRefreshesTheList)
{
    auto *list = openWindow<frmAgentHead>(kAgentHeadListName);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->fpSpread->MaxRows(), 1); // the 영 업 중 tab
    EXPECT_EQ(list->lblCnt[frmAgentHead::Count::Operating]->text(), u8("1"));
    EXPECT_EQ(list->lblCnt[frmAgentHead::Count::Stopped]->text(), u8("1"));

    QPointer<dlgUpdateAgentHead> d = loadEditor<dlgUpdateAgentHead>(kAgentHeadEditorName);
    ASSERT_TRUE(d);
    // pboolAdd puts the editor into add mode.
    d->pboolAdd = true;
    d->txtUpdate[dlgUpdateAgentHead::Box::Name]->setText(u8("서울영업그룹"));
    // Answering No to the duplicate-name question abandons the save, so the table still holds the
    // two seeded groups.
    boxes.answer(MsgAnswer::No);
    d->BtnFunc_Click(dlgUpdateAgentHead::Func::Save);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, u8("중복 영업그룹 확인!!!"));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Information);
    EXPECT_EQ(count("AgentHead"), 2);
    boxes.clear();

    // The name starts with a space, and the success text below repeats it as typed.
    d->txtUpdate[dlgUpdateAgentHead::Box::Name]->setText(u8(" 대구영업그룹"));
    d->txtUpdate[dlgUpdateAgentHead::Box::Phone]->setText(u8("053-111-2222"));
    d->BtnFunc_Click(dlgUpdateAgentHead::Func::Save);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, u8("영업그룹 등록 : 정상적으로  대구영업그룹를 등록 하였습니다."));
    EXPECT_EQ(boxes.last().title, u8("영업그룹 등록완료"));
    EXPECT_EQ(list->fpSpread->MaxRows(), 2);
    EXPECT_TRUE(d->pFrm.isEmpty());
    boxes.clear();

    // Editing an existing group: loaded, staff tab shown, saved.
    d = loadEditor<dlgUpdateAgentHead>(kAgentHeadEditorName);
    d->pboolAdd = false;
    addStaff(u8("A000000003"), u8("한직원"), seoul, u8("900101-1234567"));
    ASSERT_TRUE(d->Sp_GetAgent(seoul));
    EXPECT_EQ(d->txtUpdate[dlgUpdateAgentHead::Box::Id]->text(), seoul);
    EXPECT_EQ(d->fpSpread->MaxRows(), 1);
    EXPECT_EQ(d->fpSpread->Text(AgentEditDialog::StaffCol::Birth, 1), u8("900101-*******"));
    d->BtnTabControl_Click(dlgUpdateAgentHead::LowerTab::Channels);
    EXPECT_EQ(gridColumn(d->fpSpread, AgentEditDialog::ChannelCol::Name), (QStringList{u8("강남지사"), u8("역삼지점"), u8("역삼대리점")}));
    // Each tab hides its own columns only, whatever tab came before.
    using LowerTab = dlgUpdateAgentHead::LowerTab;
    // Going Channels, Staff, Channels checks that each tab also restores the columns the previous
    // tab hid.
    for (int tab : {LowerTab::Channels, LowerTab::Staff, LowerTab::Channels}) {
        d->BtnTabControl_Click(tab);
        EXPECT_EQ(d->fpSpread->ColHidden(AgentEditDialog::StaffCol::Affiliation), tab == LowerTab::Staff) << tab;
        // 권한상태 of the staff tab
        EXPECT_EQ(d->fpSpread->ColHidden(AgentEditDialog::StaffCol::Rights), tab == LowerTab::Channels) << tab;
        EXPECT_FALSE(d->fpSpread->ColHidden(AgentEditDialog::ChannelCol::State)) << tab;
    }
    // Index 1 stops the group, so after the save the list's operating tab drops back to the single
    // new group.
    d->CbStatus->setCurrentIndex(1);
    d->BtnFunc_Click(dlgUpdateAgentHead::Func::Save);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, u8("영업그룹 수정완료"));
    EXPECT_EQ(list->fpSpread->MaxRows(), 1); // 서울 stopped now
    boxes.clear();
}

TEST_P(OrganisationWindows, MissingGroupIsNotOpenedAndUsedGroupIsNotDeleted)
{
    auto *list = openWindow<frmAgentHead>(kAgentHeadListName);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->fpSpread->MaxRows(), 1);
    list->fpSpread->SetActiveRow(1);

    // Deleted behind the list's back: the editor is not shown.
    exec(QStringLiteral("UPDATE AgentHead SET HeadID = 'H99999' WHERE HeadID = ?"), {seoul});
    list->BtnFunc_Click(ListButton::Edit);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, u8("경고 :\r\n\r\n해당 영업그룹 정보가 없습니다."));
    EXPECT_FALSE(IsFormLoaded(kAgentHeadEditorName));
    boxes.clear();
    exec(QStringLiteral("UPDATE AgentHead SET HeadID = ? WHERE HeadID = 'H99999'"), {seoul});

    // Yes confirms the deletion. The second box then refuses it, counting all three channels,
    // including the stopped 지점, and no group is removed.
    boxes.answer(MsgAnswer::Yes);
    list->BtnFunc_Click(ListButton::Delete);
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.calls()[0].text, u8("삭제확인 : 서울영업그룹을(를) 삭제하시겠습니까.?"));
    EXPECT_EQ(boxes.calls()[1].text, u8("경고 :\r\n\r\n삭제불가 : 해당 영업그룹에 소속채널 3곳이(가) 남아 있어 "
                                        "삭제할 수 없습니다. 먼저 정리하여 주십시오."));
    EXPECT_EQ(count("AgentHead"), 2);
    boxes.clear();
}

TEST_P(OrganisationWindows, TreeNeedsTheReadRight)
{
    // The first flag is 0, so the clerk may not read the tree.
    logInClerk("E0002", "0111111");
    QPointer<frmAgentTree> tree = dynamic_cast<frmAgentTree *>(ShowOrRaiseWindow(kAgentTreeName));
    ASSERT_TRUE(tree);
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.contains(u8("【 구성도 】")));
    EXPECT_EQ(tree ? tree->MainTab->count() : 0, 0);
    // The window removes itself with deferred deletion after the refusal. Flushing, processing
    // events and flushing again catches a deletion posted while the queued events run. QPointer
    // turns null once the window is gone.
    flushDeletes();
    QCoreApplication::processEvents();
    flushDeletes();
    EXPECT_FALSE(IsFormLoaded(kAgentTreeName));
    boxes.clear();
}

TEST_P(OrganisationWindows, TreeShowsTheGroupsBranchesJoinedWithTotals)
{
    auto *tree = openWindow<frmAgentTree>(kAgentTreeName);
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->MainTab->count(), 2);
    EXPECT_EQ(tree->lblCnt[frmAgentTree::Count::Groups]->text(), u8("2"));
    EXPECT_EQ(tree->lblCnt[frmAgentTree::Count::Offices]->text(), u8("1"));
    EXPECT_EQ(tree->lblCnt[frmAgentTree::Count::Branches]->text(), u8("1"));
    EXPECT_EQ(tree->lblCnt[frmAgentTree::Count::Agencies]->text(), u8("1"));
    // The tab is taken from GroupIds, so the test does not depend on the order of the groups.
    // MainTab_Click is called explicitly to fill the grid.
    const int tab = int(tree->GroupIds().indexOf(seoul));
    tree->MainTab->setCurrentIndex(tab);
    tree->MainTab_Click(tab);
    SpreadGrid *g = tree->fpSpread;
    ASSERT_EQ(g->MaxRows(), 3);
    EXPECT_EQ(g->Text(frmAgentTree::Col::Office, 1), u8("강남지사"));
    EXPECT_EQ(g->Text(frmAgentTree::Col::Branch, 2), u8("역삼지점"));
    EXPECT_EQ(g->Text(frmAgentTree::Col::Agency, 3), u8("역삼대리점"));
    EXPECT_EQ(gridColumn(g, frmAgentTree::Col::Level), (QStringList{u8("①"), u8("②"), u8("③")}));
    EXPECT_EQ(gridColumn(g, frmAgentTree::Col::State), (QStringList{u8("○"), u8("X"), u8("○")}));
    // The model's columns count from 0.
    EXPECT_EQ(g->rowSpan(0, frmAgentTree::Col::Office - 1), 3);
    EXPECT_EQ(g->rowSpan(1, frmAgentTree::Col::Branch - 1), 2);
    EXPECT_EQ(tree->Panel5->text(),
              u8("영업그룹 : 서울영업그룹,  총 소속채널 : 3  [지사 : 1,  지점 : 1,  대리점 : 1 ]"));
    // Two tabs exist, so 1 - tab is the other group. That group has no channels, so the grid is
    // emptied and the merged spans are reset to 1.
    tree->MainTab->setCurrentIndex(1 - tab);
    EXPECT_EQ(g->MaxRows(), 0);
    EXPECT_EQ(g->rowSpan(0, frmAgentTree::Col::Office - 1), 1);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_P(OrganisationWindows, ChannelListMasksAndNarrowsToThePickedGroup)
{
    auto *list = openWindow<frmAgent>(kAgentListName);
    ASSERT_TRUE(list);
    // The first search shows the channels in operation.
    EXPECT_EQ(gridColumn(list->fpSpread, frmAgent::Col::Name), (QStringList{u8("강남지사"), u8("역삼대리점")}));
    EXPECT_EQ(list->lblCnt[frmAgent::Count::Operating]->text(), u8("2"));
    EXPECT_EQ(list->lblCnt[frmAgent::Count::Closed]->text(), u8("1"));
    // Index 0 of the status combo shows every state, giving all three channels.
    list->CbCombo[frmAgent::Combo::Status]->setCurrentIndex(0);
    list->BtnSerch_Click();
    ASSERT_EQ(list->fpSpread->MaxRows(), 3);
    const int row = gridColumn(list->fpSpread, frmAgent::Col::Number).indexOf(branch) + 1;
    EXPECT_EQ(list->fpSpread->Text(frmAgent::Col::DepositorBirth, row), u8("800101-*******"));
    EXPECT_EQ(list->fpSpread->Text(frmAgent::Col::Office, row), u8("강남지사"));

    // Setting the text and the Tag as the picker would narrows the search to the 지점 and the 대리점
    // under it.
    list->PlAgent->setText(u8("역삼지점"));
    list->PlAgent->setProperty("Tag", branch);
    list->BtnSerch_Click();
    EXPECT_EQ(gridColumn(list->fpSpread, frmAgent::Col::Number), (QStringList{branch, agency}));
    // The clear button drops the picked channel and searches again, bringing back all three rows.
    list->BtnAgentSerch_Click(frmAgent::ChannelButton::Clear);
    EXPECT_EQ(list->fpSpread->MaxRows(), 3);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_P(OrganisationWindows, ChannelEditorKeepsLevelRulesAndAsksAboutRegistrationNumbers)
{
    auto *list = openWindow<frmAgent>(kAgentListName);
    ASSERT_TRUE(list);
    const int before = list->fpSpread->MaxRows();
    QPointer<dlgUpdateAgent> d = loadEditor<dlgUpdateAgent>(kAgentEditorName);
    ASSERT_TRUE(d);
    d->pboolAdd = true;
    EXPECT_EQ(d->txtUpdate[dlgUpdateAgent::Box::Number]->text(), u8("자동생성"));
    EXPECT_EQ(d->CbStatus->currentText(), u8("운영중"));
    EXPECT_EQ(d->Level(), 1);

    // The parent boxes as the picker fills them for an agency under the 지점.
    d->CbLevel->setCurrentIndex(2);
    d->txtUpdate[dlgUpdateAgent::Box::SalesGroup]->setText(u8("서울영업그룹"));
    d->txtUpdate[dlgUpdateAgent::Box::SalesGroup]->setProperty("Tag", seoul);
    d->txtUpdate[dlgUpdateAgent::Box::BranchOffice]->setText(u8("강남지사"));
    d->txtUpdate[dlgUpdateAgent::Box::BranchOffice]->setProperty("Tag", office);
    d->txtUpdate[dlgUpdateAgent::Box::Branch]->setText(u8("역삼지점"));
    d->txtUpdate[dlgUpdateAgent::Box::Branch]->setProperty("Tag", branch);
    // Moving from index 2 to index 1 and calling CbLevel_Click keeps the 지사 box but empties the 지점
    // box. This is the rule tested by ApplyLevelChange for level 2.
    d->CbLevel->setCurrentIndex(1);
    d->CbLevel_Click();
    EXPECT_EQ(d->txtUpdate[dlgUpdateAgent::Box::BranchOffice]->text(), u8("강남지사"));
    EXPECT_TRUE(d->txtUpdate[dlgUpdateAgent::Box::Branch]->text().isEmpty());

    // Without a name, then without a group, nothing is saved.
    d->BtnFunc_Click(dlgUpdateAgent::Func::Save);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, u8("채널명칭"));
    boxes.clear();
    d->txtUpdate[dlgUpdateAgent::Box::Name]->setText(u8("선릉지점"));
    // These are the stored 지점's registration digits without dashes, and they still raise the
    // duplicate-number question.
    d->txtUpdate[dlgUpdateAgent::Box::RegNo]->setText(u8("2208112345")); // the 지점's number without dashes
    d->txtUpdate[dlgUpdateAgent::Box::OwnerPhone]->setText(u8("0101234567890123")); // longer than its column
    d->BtnFunc_Click(dlgUpdateAgent::Func::Save);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, u8("전화번호"));
    EXPECT_EQ(d->txtUpdate[dlgUpdateAgent::Box::OwnerPhone]->text(), u8("0101234567890123"));
    boxes.clear();
    d->txtUpdate[dlgUpdateAgent::Box::OwnerPhone]->setText(u8("010-1234-5678"));

    boxes.answer(MsgAnswer::No);
    d->BtnFunc_Click(dlgUpdateAgent::Func::Save);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, u8("중복 사업자번호 확인!!!"));
    EXPECT_EQ(count("Agent"), 3);
    boxes.clear();

    // The save succeeds with two boxes, the question and the completion. The list gains one row.
    d->BtnFunc_Click(dlgUpdateAgent::Func::Save); // Yes this time
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.last().text, u8("영업채널 등록 : 정상적으로 선릉지점를 등록 하였습니다."));
    EXPECT_EQ(count("Agent"), 4);
    EXPECT_EQ(list->fpSpread->MaxRows(), before + 1);
    boxes.clear();
    DbOpen();
    const Recordset saved = call(QStringLiteral("sR_Serch_Agent"), {u8("XXXXXX"), 2, N, u8("선릉")});
    ASSERT_EQ(saved.RecordCount(), 1);
    // The new 지점 is stored under 강남지사, the 지사 kept when the level changed.
    EXPECT_EQ(saved.Text(QStringLiteral("PreAgentID1")), office);
    DbClose();
}

TEST_P(OrganisationWindows, PickerRegistrationNeedsTheInsertRightAndIsForgottenOnClose)
{
    auto *list = openWindow<frmAgent>(kAgentListName);
    ASSERT_TRUE(list);
    const int before = list->fpSpread->MaxRows();

    // As the picker's register button leaves the editor: opened with "Serch", then closed.
    QPointer<dlgUpdateAgent> d = loadEditor<dlgUpdateAgent>(kAgentEditorName);
    ASSERT_TRUE(d);
    // "Serch" marks the editor as opened from the picker. Closing clears the mark, so a later save
    // on the same instance refreshes the list.
    d->pFrm = QStringLiteral("Serch");
    d->BtnFunc_Click(dlgUpdateAgent::Func::Close);
    EXPECT_TRUE(d->pFrm.isEmpty());

    // The same instance saves a new channel later: the list is refreshed.
    d->pboolAdd = true;
    d->txtUpdate[dlgUpdateAgent::Box::Name]->setText(u8("신규지사"));
    d->txtUpdate[dlgUpdateAgent::Box::SalesGroup]->setText(u8("부산영업그룹"));
    d->txtUpdate[dlgUpdateAgent::Box::SalesGroup]->setProperty("Tag", busan);
    d->BtnFunc_Click(dlgUpdateAgent::Func::Save);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(list->fpSpread->MaxRows(), before + 1);
    boxes.clear();

    // A clerk without the insert right cannot register through the picker either.
    logInClerk("E0001", "1101111");
    d = loadEditor<dlgUpdateAgent>(kAgentEditorName);
    d->pboolAdd = true;
    d->pFrm = QStringLiteral("Serch");
    d->txtUpdate[dlgUpdateAgent::Box::Name]->setText(u8("몰래지사"));
    d->txtUpdate[dlgUpdateAgent::Box::SalesGroup]->setText(u8("부산영업그룹"));
    d->txtUpdate[dlgUpdateAgent::Box::SalesGroup]->setProperty("Tag", busan);
    d->BtnFunc_Click(dlgUpdateAgent::Func::Save);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.contains(u8("[등록권한]")));
    EXPECT_EQ(count("Agent"), 4);
    boxes.clear();
}

TEST_P(OrganisationWindows, ChannelEditorLoadsOrRefusesAMissingChannel)
{
    QPointer<dlgUpdateAgent> d = loadEditor<dlgUpdateAgent>(kAgentEditorName);
    ASSERT_TRUE(d);
    // An unknown id shows the warning and returns false.
    EXPECT_FALSE(d->Sp_GetAgent(u8("999999")));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, u8("경고 :\r\n\r\n해당 영업채널 정보가 없습니다."));
    boxes.clear();

    ASSERT_TRUE(d->Sp_GetAgent(branch));
    EXPECT_EQ(d->txtUpdate[dlgUpdateAgent::Box::Name]->text(), u8("역삼지점"));
    EXPECT_EQ(d->Level(), 2);
    EXPECT_EQ(d->CbStatus->currentText(), u8("중지"));
    EXPECT_EQ(d->txtUpdate[dlgUpdateAgent::Box::BranchOffice]->property("Tag").toString(), office);
    // The list masks this number, but the editor shows all of it.
    EXPECT_EQ(d->txtUpdate[dlgUpdateAgent::Box::DepositorBirth]->text(),
              u8("800101-1234567")); // the editor shows it whole
    // The channels under it, without itself.
    EXPECT_EQ(gridColumn(d->fpSpread, AgentEditDialog::ChannelCol::Id), QStringList{agency});
    // The staff tab shows a 7-column grid with no rows, since no staff belong to the 지점. The
    // affiliation column is hidden and the rights column is shown.
    d->BtnTabControl1_Click(dlgUpdateAgent::LowerTab::Staff);
    EXPECT_EQ(d->SubTab(), 1);
    EXPECT_EQ(d->fpSpread->MaxRows(), 0);
    EXPECT_EQ(d->fpSpread->MaxCols(), 7);
    EXPECT_TRUE(d->fpSpread->ColHidden(AgentEditDialog::StaffCol::Affiliation));
    EXPECT_FALSE(d->fpSpread->ColHidden(AgentEditDialog::StaffCol::Rights)); // 권한상태
    d->BtnTabControl1_Click(dlgUpdateAgent::LowerTab::Contracts);
    EXPECT_FALSE(d->fpSpread->ColHidden(AgentEditDialog::ChannelCol::Name)); // 채널명칭
    EXPECT_TRUE(d->fpSpread->ColHidden(AgentEditDialog::ChannelCol::Hidden));
    EXPECT_EQ(boxes.count(), 0u);
}

// Each engine gets one instantiation of the window tests, named by EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, OrganisationWindows, testing::ValuesIn(TestEngines()), EngineParamName);
} // namespace
