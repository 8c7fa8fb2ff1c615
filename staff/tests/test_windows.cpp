/*
 * Drives the staff windows on a test database for each engine: the list frmAdmin, the editor
 * dlgUpdateAdmin, the rights matrix dlgUpdateAdminView, the login form and the login history.
 * Results are judged by the message boxes that boxes records and by reading the tables directly.
 * SetUp starts every test as the master login, with no rights loaded and the connection closed.
 * Helpers seed members straight into Admin and AdminView, open windows through WindowRegistry and
 * log in through FrmLogin. Dialogs are worked inside WhileDialogShown, which takes the dialog
 * name, a callback that drives the open dialog and a callback that opens it. The tests read its
 * result as whether the dialog was still shown.
 */
#include "AdminRights.h"
#include "AppState.h"
#include "CurrentUser.h"
#include "FrmLogin.h"
#include "ListPaging.h"
#include "Format.h"
#include "MDIForm1.h"
#include "Password.h"
#include "Rights.h"
#include "SpreadGrid.h"
#include "StaffWindowTest.h"
#include "StaffWindows.h"
#include "WindowRegistry.h"
#include "WindowTest.h"
#include "dlgUpdateAdmin.h"
#include "dlgUpdateAdminView.h"
#include "frmAdmin.h"
#include "frmLoginHistory.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {
// Compared exactly against box texts, including kFree's trailing space, so any change in the
// windows' wording must be copied here.
const QString kFree = QStringLiteral("사용가능한 로그인 ID입니다. ");
const QString kNotChecked = QStringLiteral("로그인 ID 중복확인을 하지 않았습니다. 확인하여 주십시오.");
const QString kRule = QStringLiteral("비밀번호 : 영문+숫자 8자리 이상으로 구성 되어야 합니다.");
const QString kMismatch = QStringLiteral("비밀번호가 틀립니다. 비밀번호 확인을 다시 하여 주십시오.");
const QString kDone = QStringLiteral("설정완료 : 해당 직원에 대한 권한설정이 정상적으로 완료되었습니다.");

// Keeps the recorded order, so a test can compare the whole sequence or just search it with
// contains.
QStringList boxTexts(const MsgBoxRecorder &boxes)
{
    QStringList texts;
    for (const MsgBoxCall &call : boxes.calls())
        texts << call.text;
    return texts;
}

// Indexes txtUpdate by the Box constants. qobject_cast yields null if that slot is not a
// QLineEdit, and callers use the result directly.
QLineEdit *box(dlgUpdateAdmin *d, int i)
{
    return qobject_cast<QLineEdit *>(d->txtUpdate[size_t(i)]);
}

// Grid rows run from 1 to MaxRows, and cell text is trimmed before comparing. The function returns
// 0 when no row matches, which callers guard with ASSERT_GT.
int rowOf(const SpreadGrid *grid, int col, const QString &text)
{
    for (int r = 1; r <= grid->MaxRows(); ++r)
        if (grid->Text(col, r).trimmed() == text)
            return r;
    return 0;
}

class StaffWindows : public StaffDbTest {
protected:
    // These tests provoke message boxes on purpose and check them through boxes, so expectNoBoxes
    // is switched off. Level "0" with the name Master makes the master login the starting user.
    void SetUp() override
    {
        StaffDbTest::SetUp();
        expectNoBoxes = false;
        ClearCurrentUser();
        ClearUserRights();
        LoggedInFlag = 0;
        CurrentUserLevel = QStringLiteral("0"); // the master login
        CurrentAdminName = QStringLiteral("Master");
        // Closed last, so windows and helpers open the connection themselves; the first test opens
        // it explicitly around LoadUserRights and closes it again.
        DbClose();
    }
    void TearDown() override
    {
        // Unloads registered windows before the main window. The main window exists only after a
        // login, so it is deleted only when instance(false) returns one.
        WindowRegistry::instance().unloadAll();
        if (auto *main = MDIForm1::instance(false)) {
            main->setAttribute(Qt::WA_DeleteOnClose, false);
            delete main;
        }
        FlushDeletes();
        LoggedInFlag = -1;
        ClearCurrentUser();
        ClearUserRights();
        // The user and rights are cleared before the base teardown, so the next test's SetUp
        // starts from empty globals.
        StaffDbTest::TearDown();
    }

    // A staff member saved as the editor saves one, with a usable password.
    QString addMember(const QString &name, const QString &login, const QString &password, const QString &approve,
                      const QString &flags) const
    {
        // The id is the row count plus one, padded to four digits. With two members already saved,
        // the count is 2 and the id is A000000003, ten characters like the schema tests' ids.
        const QString id = QStringLiteral("A00000%1").arg(scalar(QStringLiteral("SELECT count(*) FROM Admin")).toInt() + 1, 4,
                                                          10, QLatin1Char('0'));
        exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, Approve, UseType, RegDt) "
                            "VALUES (?, ?, ?, ?, ?, '0', '2024-01-01 09:00:00')"),
             {id, name, login, HashPassword(password), approve});
        // flags has one character per right, in the column order below, and must be exactly seven
        // long. For example, "1110111" grants every right except IsUpdate.
        QVariantList binds{id};
        for (const QChar f : flags)
            binds << QString(f);
        // INSERT ... SELECT gives the member one rights row per AdminModule screen, all with the
        // same flags.
        exec(QStringLiteral("INSERT INTO AdminView (AdminID, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, "
                            "IsDelete, IsPrint, IsEtcService) SELECT ?, ModuleCd, ?, ?, ?, ?, ?, ?, ? FROM AdminModule"),
             binds);
        return id;
    }
    QString storedHash(const QString &id) const
    {
        // Reads the raw Passwd value, so tests can compare hashes before and after an edit or pass
        // it to VerifyPassword.
        return scalar(QStringLiteral("SELECT Passwd FROM Admin WHERE AdminID = ?"), {id}).toString();
    }

    frmAdmin *openList()
    {
        // Null when the registry fails to load the window or gives back something other than
        // frmAdmin; callers assert on it.
        auto *list = qobject_cast<frmAdmin *>(WindowRegistry::instance().load(kStaffListName));
        if (!list)
            return nullptr;
        list->show();
        // The grid is read right after this returns, so activation is called directly instead of
        // waiting for the event loop.
        list->Form_Activate();
        return list;
    }
    static void openNewEditor()
    {
        // Unloads first so a new editor is built, and sets pboolAdd before exec so it opens in add
        // mode with the title 직원 등록.
        WindowRegistry::instance().unload(kStaffEditorName);
        auto *d = qobject_cast<dlgUpdateAdmin *>(WindowRegistry::instance().load(kStaffEditorName));
        // An ASSERT in a void helper only returns from the helper; the test itself keeps running.
        ASSERT_TRUE(d);
        d->pboolAdd = true;
        // exec runs the modal loop, so this returns only after the editor closes.
        d->exec();
    }
    void login(const QString &id, const QString &password)
    {
        // A fresh login form each time; the result of clicking BtnLogin is read back through
        // CurrentAdminId.
        FrmLogin form;
        form.txtLoginID->setText(id);
        form.txtLoginPasswd->setText(password);
        form.BtnLogin->click();
    }
    // A member added as the editor saves one, logged in through the login form.
    QString logInAsNewMember(const QString &name, const QString &loginId, const QString &password,
                             const QString &approve, const QString &flags)
    {
        // The login form is given a ZerAvav.ini with a [Login] section before the member is added
        // and logs in.
        ws.writeFile(QStringLiteral("ZerAvav.ini"), "[Login]\nOWNREGNO=1234567890\n");
        const QString id = addMember(name, loginId, password, approve, flags);
        login(loginId, password);
        // EXPECT rather than ASSERT, so the helper still returns the id when the login fails.
        EXPECT_EQ(CurrentAdminId, id);
        return id;
    }
};

TEST_P(StaffWindows, ListShowsEmployedStaffMaskedWithCountersAndRefusals)
{
    // Three members: kim with every right, lee with none and a JuminNo, and park, who is marked
    // retired through UseType '1'.
    addMember(QStringLiteral("김관리"), QStringLiteral("kim"), QStringLiteral("kim12345"), QStringLiteral("0"),
              QStringLiteral("1111111"));
    const QString lee = addMember(QStringLiteral("이사용"), QStringLiteral("lee"), QStringLiteral("lee12345"),
                                  QStringLiteral("1"), QStringLiteral("0000000"));
    exec(QStringLiteral("UPDATE Admin SET JuminNo = '850505-2345678' WHERE AdminID = ?"), {lee});
    const QString old = addMember(QStringLiteral("박퇴사"), QStringLiteral("park"), QStringLiteral("park1234"),
                                  QStringLiteral("1"), QStringLiteral("0000000"));
    exec(QStringLiteral("UPDATE Admin SET UseType = '1' WHERE AdminID = ?"), {old});

    frmAdmin *list = openList();
    ASSERT_TRUE(list);
    SpreadGrid *grid = list->fpSpread;
    EXPECT_EQ(list->windowTitle(), QStringLiteral("직원관리"));
    // Only UseType '0' rows show under the default filter, so two of the three members appear.
    ASSERT_EQ(grid->MaxRows(), 2); // 근무중 preselected
    EXPECT_EQ(grid->Text(frmAdmin::Col::Name, 1), QStringLiteral("김관리"));
    // The digits after the hyphen are masked, so 850505-2345678 shows as 850505-*******.
    EXPECT_EQ(grid->Text(frmAdmin::Col::BirthDate, 2), QStringLiteral("850505-*******"));
    EXPECT_EQ(grid->CellForeColor(frmAdmin::Col::UseType, 1), QColor(0, 0, 255));
    EXPECT_EQ(grid->CellBackColor(frmAdmin::Col::Approve, 1), QColor(247, 247, 247));
    EXPECT_TRUE(grid->ColHidden(frmAdmin::Col::UseTypeCode));
    // The counters count every member whatever the filter: 3 in all, 1 retired.
    EXPECT_EQ(list->lblCnt[frmAdmin::Count::All]->text(), QStringLiteral("3"));
    EXPECT_EQ(list->lblCnt[frmAdmin::Count::Retired]->text(), QStringLiteral("1"));
    EXPECT_EQ(list->StatusText(), ListCountText(2));
    // 문자발송 hands the rows to the SMS sender (missing here: its box) or says there is nobody.
    ASSERT_TRUE(list->BtnFunc[frmAdmin::Button::Sms]->isEnabled());
    boxes.clear();
    list->BtnFunc_Click(frmAdmin::Button::Sms);
    // Exactly one box whichever branch 문자발송 takes, so either title is accepted.
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().title == QStringLiteral("프로그램 UPDATE") || boxes.last().title == QStringLiteral("문자메시지"));
    boxes.clear();

    list->CbAdminUse->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, so the signal is sent by hand to run the filter.
    // Index 2 leaves only park, shown in red.
    emit list->CbAdminUse->activated(2);
    ASSERT_EQ(grid->MaxRows(), 1);
    EXPECT_EQ(grid->CellForeColor(frmAdmin::Col::UseType, 1), QColor(255, 0, 0));

    // A user of level "1" may open only his own record and not the rights.
    list->CbAdminUse->setCurrentIndex(0);
    // Back to index 0 and searched again before the user is switched.
    list->BtnSerch_Click();
    // Becomes lee at level "1" with read and update on Z0002 only. The rights load from the
    // database, so the connection is opened around LoadUserRights and closed again.
    CurrentAdminId = lee;
    CurrentAdminName = QStringLiteral("이사용");
    CurrentUserLevel = QStringLiteral("1");
    ClearUserRights();
    exec(QStringLiteral("UPDATE AdminView SET IsRead = '1', IsUpdate = '1' WHERE AdminID = ? AND ModuleCd = 'Z0002'"),
         {lee});
    ASSERT_TRUE(DbOpen());
    LoadUserRights();
    DbClose();
    // kim is not lee's own record, so Edit is refused with the first text. Rights then gives the
    // admin-only text, in that order.
    grid->SetActiveRow(rowOf(grid, frmAdmin::Col::Name, QStringLiteral("김관리")));
    boxes.clear();
    list->BtnFunc_Click(ListButton::Edit);
    list->BtnFunc_Click(frmAdmin::Button::Rights);
    EXPECT_EQ(boxTexts(boxes),
              QStringList({QStringLiteral("현재 접속하신 사용자 : 이사용님은 사용자권한 상태입니다. 사용하실 권한이 없습니다."),
                           kAdminOnlyRightsText}));
    // 삭제 and 등록 are refused by the matrix.
    boxes.clear();
    // lee has no IsInsert on Z0002, so 등록 is refused with a text naming both the right and the
    // screen.
    list->BtnFunc_Click(ListButton::New);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("[등록권한]")));
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("직원관리")));
    boxes.clear();
}

TEST_P(StaffWindows, EditorChecksLoginNameAndPasswordThenStoresAHash)
{
    addMember(QStringLiteral("김관리"), QStringLiteral("kim"), QStringLiteral("kim12345"), QStringLiteral("0"),
              QStringLiteral("1111111"));
    QString newId;
    // The first callback drives the open editor; the second, openNewEditor, opens it.
    const bool stayed = WhileDialogShown<dlgUpdateAdmin>(
        kStaffEditorName,
        [&](dlgUpdateAdmin *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("직원 등록"));
            EXPECT_EQ(box(d, dlgUpdateAdmin::Box::Id)->text(), QStringLiteral("자동생성"));
            EXPECT_EQ(box(d, dlgUpdateAdmin::Box::Pwd)->echoMode(), QLineEdit::Password);
            // With every box empty, the first complaint is the missing name.
            d->BtnFunc_Click(dlgUpdateAdmin::Func::Save);
            EXPECT_EQ(boxes.last().text, RequiredFieldText(QStringLiteral("직원성명")));
            box(d, dlgUpdateAdmin::Box::Name)->setText(QStringLiteral("한지민"));
            box(d, dlgUpdateAdmin::Box::Login)->setText(QStringLiteral("kim"));
            box(d, dlgUpdateAdmin::Box::Pwd)->setText(QStringLiteral("abcdefgh"));
            box(d, dlgUpdateAdmin::Box::PwdAgain)->setText(QStringLiteral("abcdefgh"));
            box(d, dlgUpdateAdmin::Box::Mobile)->setText(QStringLiteral("010-5555-6666"));
            // Name, login and passwords are filled, but the login name is unchecked, and that
            // complaint comes before any password rule.
            d->BtnFunc_Click(dlgUpdateAdmin::Func::Save);
            EXPECT_EQ(boxes.last().text, kNotChecked);

            // A name in use is refused and emptied.
            QTest::keyClick(box(d, dlgUpdateAdmin::Box::Login), Qt::Key_Return);
            EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("중복 ID")));
            EXPECT_TRUE(box(d, dlgUpdateAdmin::Box::Login)->text().isEmpty());

            // A check that cannot run is a failure, not a free name.
            box(d, dlgUpdateAdmin::Box::Login)->setText(QStringLiteral("jimin"));
            // Renaming the table makes the check's query fail; it is renamed back before any
            // assertion, so a failed assertion cannot leave it missing.
            exec(QStringLiteral("ALTER TABLE Admin RENAME TO Admin_away"));
            boxes.clear();
            d->BtnLoginIDCheck_Click();
            exec(QStringLiteral("ALTER TABLE Admin_away RENAME TO Admin"));
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_EQ(boxes.last().title, kDbErrorTitle);
            EXPECT_FALSE(boxTexts(boxes).contains(kFree));
            // The failed check did not mark the name as checked, so saving is still refused with
            // kNotChecked.
            d->BtnFunc_Click(dlgUpdateAdmin::Func::Save);
            EXPECT_EQ(boxes.last().text, kNotChecked);

            d->BtnLoginIDCheck_Click();
            EXPECT_EQ(boxes.last().text, kFree);
            d->BtnFunc_Click(dlgUpdateAdmin::Func::Save);
            // "abcdefgh" has eight letters but no digit, so the rule text appears with the
            // editor's title.
            EXPECT_EQ(boxes.last().text, kRule);
            EXPECT_EQ(boxes.last().title, QStringLiteral("직원 등록"));
            box(d, dlgUpdateAdmin::Box::Pwd)->setText(QStringLiteral("jimin2024"));
            d->BtnFunc_Click(dlgUpdateAdmin::Func::Save);
            // "jimin2024" meets the rule, but the second box still holds "abcdefgh".
            EXPECT_EQ(boxes.last().text, kMismatch);
            // Spaces are part of the password: the two boxes differ.
            box(d, dlgUpdateAdmin::Box::PwdAgain)->setText(QStringLiteral(" jimin2024 "));
            d->BtnFunc_Click(dlgUpdateAdmin::Func::Save);
            EXPECT_EQ(boxes.last().text, kMismatch);
            box(d, dlgUpdateAdmin::Box::PwdAgain)->setText(QStringLiteral("jimin2024"));
            box(d, dlgUpdateAdmin::Box::Birth)->setText(QStringLiteral("950707-2345678"));
            // Index 1 is the choice stored as Approve '1', which is checked at the end.
            d->CbApprove->setCurrentIndex(1);
            boxes.clear();
            d->BtnFunc_Click(dlgUpdateAdmin::Func::Save);
            // Read inside the callback, while the editor still exists.
            newId = d->savedId();
        },
        [] { openNewEditor(); });
    // A successful save closes the editor, and boxes then holds only the completion message.
    EXPECT_FALSE(stayed);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("정상적으로 한지민를 등록 하였습니다."));
    EXPECT_EQ(boxes.last().title, QStringLiteral("직원 등록완료"));
    boxes.clear();
    ASSERT_FALSE(newId.isEmpty());
    const QString hash = storedHash(newId);
    // The stored value is not the typed password, yet VerifyPassword accepts it.
    EXPECT_NE(hash, QStringLiteral("jimin2024"));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("jimin2024"), hash));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Approve FROM Admin WHERE AdminID = ?"), {newId}).toString(),
              QStringLiteral("1"));
}

TEST_P(StaffWindows, EditorNeverShowsThePasswordAndAnEmptyBoxKeepsIt)
{
    const QString id = addMember(QStringLiteral("이사용"), QStringLiteral("lee"), QStringLiteral("lee12345"),
                                 QStringLiteral("1"), QStringLiteral("0000000"));
    const QString before = storedHash(id);
    // Builds a fresh editor in edit mode, filled by Sp_GetAdmin from the stored row before the
    // drive callback runs.
    const auto edit = [&](const std::function<void(dlgUpdateAdmin *)> &drive) {
        return WhileDialogShown<dlgUpdateAdmin>(kStaffEditorName, drive, [&] {
            WindowRegistry::instance().unload(kStaffEditorName);
            auto *d = qobject_cast<dlgUpdateAdmin *>(WindowRegistry::instance().load(kStaffEditorName));
            d->pboolAdd = false;
            d->Sp_GetAdmin(id);
        });
    };
    EXPECT_FALSE(edit([&](dlgUpdateAdmin *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("직원 수정"));
        // Both password boxes stay empty even though a hash is stored.
        EXPECT_TRUE(box(d, dlgUpdateAdmin::Box::Pwd)->text().isEmpty());
        EXPECT_TRUE(box(d, dlgUpdateAdmin::Box::PwdAgain)->text().isEmpty());
        EXPECT_EQ(d->LblPwd->text(), QStringLiteral("(비밀번호 재확인)"));
        // The login name cannot change in edit mode, and the rights button is shown.
        EXPECT_FALSE(box(d, dlgUpdateAdmin::Box::Login)->isEnabled());
        EXPECT_TRUE(d->BtnFunc[dlgUpdateAdmin::Func::Rights]->isVisibleTo(d));
        box(d, dlgUpdateAdmin::Box::Name)->setText(QStringLiteral("이수정"));
        box(d, dlgUpdateAdmin::Box::Mobile)->setText(QStringLiteral("010-7777-8888"));
        d->BtnFunc_Click(dlgUpdateAdmin::Func::Save);
    }));
    EXPECT_EQ(boxes.last().text, QStringLiteral("정상적으로 이수정를 수정 하였습니다."));
    // Saving with empty password boxes leaves the stored hash exactly as it was.
    EXPECT_EQ(storedHash(id), before);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AdminNm FROM Admin WHERE AdminID = ?"), {id}).toString(),
              QStringLiteral("이수정"));

    boxes.clear();
    EXPECT_FALSE(edit([&](dlgUpdateAdmin *d) {
        box(d, dlgUpdateAdmin::Box::Pwd)->setText(QStringLiteral("newpass99"));
        box(d, dlgUpdateAdmin::Box::PwdAgain)->setText(QStringLiteral("newpass99"));
        d->BtnFunc_Click(dlgUpdateAdmin::Func::Save);
    }));
    // Filled boxes replace the hash: the new password verifies and the old one no longer does.
    EXPECT_TRUE(VerifyPassword(QStringLiteral("newpass99"), storedHash(id)));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("lee12345"), storedHash(id)));
    boxes.clear();
}

TEST_P(StaffWindows, MatrixSavesExactlyTheTicksShownAndReportsAFailedSave)
{
    const QString id = addMember(QStringLiteral("이사용"), QStringLiteral("lee"), QStringLiteral("lee12345"),
                                 QStringLiteral("1"), QStringLiteral("1111111"));
    // Row A0000 gets a NULL and an empty string, to check how the matrix shows and saves values
    // that are not '0' or '1'.
    exec(QStringLiteral("UPDATE AdminView SET IsReadSum = NULL, IsPrint = '' WHERE AdminID = ? AND ModuleCd = 'A0000'"),
         {id});
    // Returns the seven flags in addMember's order. It is read only after saves have written every
    // column of the row.
    const auto flags = [&](const char *code) {
        return scalar(QStringLiteral("SELECT IsRead || IsReadSum || IsInsert || IsUpdate || IsDelete || IsPrint || "
                                     "IsEtcService FROM AdminView WHERE AdminID = ? AND ModuleCd = ?"),
                      {id, QString::fromLatin1(code)})
            .toString();
    };
    const auto open = [&] { OpenRightsMatrix(id, QStringLiteral("이사용")); };
    EXPECT_FALSE(WhileDialogShown<dlgUpdateAdminView>(
        kRightsMatrixName,
        [&](dlgUpdateAdminView *m) {
            SpreadGrid *grid = m->fpSpread;
            EXPECT_EQ(m->Panel1->text(), id);
            EXPECT_EQ(m->PLTitle->text(), QStringLiteral("이사용"));
            const int screens = scalar(QStringLiteral("SELECT count(*) FROM AdminModule")).toInt();
            ASSERT_EQ(grid->MaxRows(), screens);
            const int a0 = rowOf(grid, dlgUpdateAdminView::Col::Code, QStringLiteral("A0000"));
            const int z2 = rowOf(grid, dlgUpdateAdminView::Col::Code, QStringLiteral("Z0002"));
            ASSERT_GT(a0, 0);
            EXPECT_EQ(grid->Text(dlgUpdateAdminView::Col::Screen, a0), QStringLiteral("접수관리"));
            // A NULL right shows no picture, and neither does 전체 on a row that is not fully
            // granted. Z0002, fully granted, shows one.
            EXPECT_TRUE(grid->CellPicture(dlgUpdateAdminView::Col::ReadSum, a0).isNull()); // Null shows blank
            EXPECT_TRUE(grid->CellPicture(dlgUpdateAdminView::Col::All, a0).isNull());
            EXPECT_FALSE(grid->CellPicture(dlgUpdateAdminView::Col::All, z2).isNull());
            EXPECT_EQ(grid->CellBackColor(dlgUpdateAdminView::Col::Read, a0), QColor(243, 245, 246)); // A rows banded
            EXPECT_EQ(grid->CellBackColor(dlgUpdateAdminView::Col::Read, rowOf(grid, dlgUpdateAdminView::Col::Code, QStringLiteral("B0000"))), QColor(Qt::white));
            // The edits below should yield these results. A0000 goes from 1,NULL,1,1,1,'',1 to
            // 0,0,1,1,1,0,1: read off, and NULL and '' saved as 0. Z0002 is cleared, then gets 문자.
            // B0000 is untouched.
            emit grid->cellDoubleClicked(dlgUpdateAdminView::Col::Read, a0); // 조회 off
            emit grid->cellDoubleClicked(dlgUpdateAdminView::Col::All, z2); // 전체 ticked: clears the row
            m->chkPressmision[dlgUpdateAdminView::Right::Sms]->click(); // 문자 on everywhere
            // F2 leaves the database unchanged, as the read below shows; F12 then saves and
            // closes.
            QTest::keyClick(m, Qt::Key_F2);      // F2 does not save
            EXPECT_EQ(flags("Z0002"), QStringLiteral("1111111"));
            QTest::keyClick(m, Qt::Key_F12);
        },
        open));
    EXPECT_EQ(boxes.last().text, kDone);
    // This is the trace above. B0000 keeps 1111111 because its 문자 right was already set.
    EXPECT_EQ(flags("A0000"), QStringLiteral("0011101"));
    EXPECT_EQ(flags("Z0002"), QStringLiteral("0000001"));
    EXPECT_EQ(flags("B0000"), QStringLiteral("1111111"));

    // A row deleted meanwhile: no completion, nothing written, the matrix stays.
    boxes.clear();
    EXPECT_TRUE(WhileDialogShown<dlgUpdateAdminView>(
        kRightsMatrixName,
        [&](dlgUpdateAdminView *m) {
            // Every right is ticked, then row X0001 is deleted under the open matrix, so the save
            // meets a missing row.
            m->Check1->click(); // 전체 on everywhere
            exec(QStringLiteral("DELETE FROM AdminView WHERE AdminID = ? AND ModuleCd = 'X0001'"), {id});
            m->BtnFunc_Click(dlgUpdateAdminView::Func::Save);
            EXPECT_TRUE(m->isVisible());
        },
        open));
    // No completion, one box naming the missing row, and A0000 unchanged: the save writes no row
    // at all.
    EXPECT_FALSE(boxTexts(boxes).contains(kDone));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.contains(kRightsRowMissingText));
    EXPECT_EQ(flags("A0000"), QStringLiteral("0011101"));
    boxes.clear();
}

// Nobody deletes their own record, and the last staff member who may keep the
// staff records and rights stays, so someone besides the master can log in.
TEST_P(StaffWindows, OwnRecordAndLastStaffManagerAreNotDeleted)
{
    // The one manager, and a clerk who may delete staff but not manage them.
    const QString boss = addMember(QStringLiteral("김대표"), QStringLiteral("boss"), QStringLiteral("boss1234"),
                                   QStringLiteral("0"), QStringLiteral("1111111"));
    // The clerk's flags lack only IsUpdate. Logging in makes the clerk the current user.
    const QString clerk = logInAsNewMember(QStringLiteral("이사무"), QStringLiteral("clerk"), QStringLiteral("clerk1234"),
                                           QStringLiteral("1"), QStringLiteral("1110111"));
    frmAdmin *list = openList();
    ASSERT_TRUE(list);
    // The struct holds references to boss and clerk, which outlive the loop.
    const struct {
        const QString &id;
        const char *refusal;
    } cases[] = {{clerk, "삭제불가 : 현재 접속하신 본인의 직원정보는 삭제할 수 없습니다."},
                 {boss, "경고 :\r\n\r\n삭제불가 : 직원관리 권한을 가진 마지막 관리자는 삭제할 수 없습니다. 먼저 다른 "
                        "직원에게 권한을 주십시오."}};
    for (const auto &c : cases) {
        // The Number column holds the AdminID.
        const int row = rowOf(list->fpSpread, frmAdmin::Col::Number, c.id);
        ASSERT_GT(row, 0);
        list->fpSpread->SetActiveRow(row);
        boxes.clear();
        // Answering Yes to the confirmation makes the second box the refusal: two boxes in all.
        boxes.answer(MsgAnswer::Yes);
        // F4 in the grid starts the delete.
        QTest::keyClick(list->fpSpread, Qt::Key_F4);
        ASSERT_EQ(boxes.count(), 2u);
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.refusal));
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Admin WHERE AdminID = ?"), {c.id}).toInt(), 1);
    }
    boxes.clear();
    // With a second manager the first may go.
    addMember(QStringLiteral("박부장"), QStringLiteral("park"), QStringLiteral("park1234"), QStringLiteral("0"),
              QStringLiteral("1111111"));
    // Searched again so park is in the grid before boss's row is chosen.
    list->BtnSerch_Click();
    list->fpSpread->SetActiveRow(rowOf(list->fpSpread, frmAdmin::Col::Number, boss));
    boxes.answer(MsgAnswer::Yes);
    QTest::keyClick(list->fpSpread, Qt::Key_F4);
    EXPECT_EQ(boxes.last().text, QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."));
    boxes.clear();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Admin WHERE AdminID = ?"), {boss}).toInt(), 0);
}

// An administrator creates a member and gives rights in the running program;
// the member then logs in and holds exactly those rights.
TEST_P(StaffWindows, NewMemberLogsInWithTheRightsTheAdministratorGave)
{
    // The administrator's login creates the main window that this test later closes.
    const QString boss = logInAsNewMember(QStringLiteral("김대표"), QStringLiteral("boss"), QStringLiteral("boss1234"),
                                          QStringLiteral("0"), QStringLiteral("1111111"));
    ASSERT_EQ(CurrentAdminId, boss);

    frmAdmin *list = openList();
    ASSERT_TRUE(list);
    EXPECT_FALSE(WhileDialogShown<dlgUpdateAdmin>(
        kStaffEditorName,
        [](dlgUpdateAdmin *d) {
            box(d, dlgUpdateAdmin::Box::Name)->setText(QStringLiteral("한지민"));
            box(d, dlgUpdateAdmin::Box::Login)->setText(QStringLiteral("jimin"));
            d->BtnLoginIDCheck->click();
            box(d, dlgUpdateAdmin::Box::Pwd)->setText(QStringLiteral("jimin2024"));
            box(d, dlgUpdateAdmin::Box::PwdAgain)->setText(QStringLiteral("jimin2024"));
            box(d, dlgUpdateAdmin::Box::Mobile)->setText(QStringLiteral("010-5555-6666"));
            d->CbApprove->setCurrentIndex(1);
            // F2 in the editor saves and closes it, unlike the matrix, where F2 does nothing.
            QTest::keyClick(box(d, dlgUpdateAdmin::Box::Mobile), Qt::Key_F2);
        },
        [&] { list->BtnFunc[ListButton::New]->click(); }));
    const int row = rowOf(list->fpSpread, frmAdmin::Col::Name, QStringLiteral("한지민"));
    // On failure, prints every box text joined with '|', to show why the save did not happen.
    ASSERT_GT(row, 0) << boxTexts(boxes).join(QLatin1Char('|')).toStdString();
    const QString member = list->fpSpread->Text(frmAdmin::Col::Number, row);
    list->fpSpread->SetActiveRow(row);
    EXPECT_FALSE(WhileDialogShown<dlgUpdateAdminView>(
        kRightsMatrixName,
        [](dlgUpdateAdminView *m) {
            SpreadGrid *grid = m->fpSpread;
            // 조회 on Z0003 grants read only; 전체 on C0000 grants all seven rights.
            emit grid->cellDoubleClicked(dlgUpdateAdminView::Col::Read, rowOf(grid, dlgUpdateAdminView::Col::Code, QStringLiteral("Z0003"))); // 접속내역: 조회
            emit grid->cellDoubleClicked(dlgUpdateAdminView::Col::All, rowOf(grid, dlgUpdateAdminView::Col::Code, QStringLiteral("C0000"))); // 고객관리: every right
            m->BtnFunc[dlgUpdateAdminView::Func::Save]->click();
        },
        [&] { list->BtnFunc[frmAdmin::Button::Rights]->click(); }));
    EXPECT_EQ(boxes.last().text, kDone);

    // The administrator leaves; the member logs in, nobody restarts anything.
    MDIForm1::instance(false)->close();
    FlushDeletes();
    boxes.clear();
    login(QStringLiteral("jimin"), QStringLiteral("jimin2024"));
    ASSERT_EQ(CurrentAdminId, member);
    EXPECT_EQ(CurrentUserLevel, QStringLiteral("1"));
    EXPECT_TRUE(CanRead(QStringLiteral("Z0003")));
    EXPECT_TRUE(CanDelete(QStringLiteral("C0000")));
    EXPECT_TRUE(CanUseEtcService(QStringLiteral("C0000")));
    EXPECT_EQ(boxes.count(), 0u);
    // Each refused check must show exactly one box naming the missing right.
    struct Refused {
        bool (*check)(const QString &);
        const char *code;
        const char *right;
    };
    const Refused refused[] = {
        {CanPrint, "Z0003", "[출력권한]"}, {CanRead, "A0000", "[조회권한]"}, {CanInsert, "Z0002", "[등록권한]"}};
    for (const Refused &r : refused) {
        boxes.clear();
        EXPECT_FALSE(r.check(QString::fromLatin1(r.code))) << r.code;
        ASSERT_EQ(boxes.count(), 1u) << r.code;
        EXPECT_TRUE(boxes.last().text.contains(QString::fromUtf8(r.right))) << r.code;
    }
    // Also refused, but its box is not checked here.
    EXPECT_FALSE(CanReadSum(QStringLiteral("Z0003")));

    // The history lists both logins and the administrator's logout.
    boxes.clear();
    auto *history = qobject_cast<frmLoginHistory *>(WindowRegistry::instance().load(kLoginHistoryName));
    ASSERT_TRUE(history);
    history->show();
    history->Form_Activate();
    SpreadGrid *grid = history->fpSpread;
    // Newest first: the member's login, the administrator's logout, then the administrator's
    // login.
    ASSERT_EQ(grid->MaxRows(), 3);
    EXPECT_EQ(grid->Text(frmLoginHistory::Col::Type, 1) + grid->Text(frmLoginHistory::Col::Name, 1), QStringLiteral("로그인한지민"));
    EXPECT_EQ(grid->Text(frmLoginHistory::Col::Type, 2) + grid->Text(frmLoginHistory::Col::Name, 2), QStringLiteral("로그아웃김대표"));
    EXPECT_EQ(grid->CellForeColor(frmLoginHistory::Col::Type, 2), QColor(56, 145, 58));
    EXPECT_EQ(grid->Text(frmLoginHistory::Col::Type, 3) + grid->Text(frmLoginHistory::Col::Name, 3), QStringLiteral("로그인김대표"));
    EXPECT_FALSE(history->lblCnt[frmLoginHistory::Count::All]->isVisible()); // no summary right
    // Two rows a page: page 2 holds the first login.
    history->cbViewCount->setItemData(0, 2);
    history->cbViewCount->setCurrentIndex(0);
    emit history->cbViewCount->activated(0);
    EXPECT_EQ(history->cbPage->count(), 2);
    EXPECT_FALSE(history->cmdMovePage[ListScreen::PageMove::Previous]->isEnabled());
    history->cmdMovePage[ListScreen::PageMove::Next]->click();
    ASSERT_EQ(grid->MaxRows(), 1);
    EXPECT_EQ(grid->Text(frmLoginHistory::Col::Name, 1), QStringLiteral("김대표"));
    EXPECT_EQ(boxes.count(), 0u);
}

// A password with surrounding spaces is stored as typed by the editor and
// logs in only as typed.
TEST_P(StaffWindows, PasswordWithSpacesIsStoredAndComparedAsTyped)
{
    logInAsNewMember(QStringLiteral("김대표"), QStringLiteral("boss"), QStringLiteral("boss1234"), QStringLiteral("0"),
                     QStringLiteral("1111111"));
    // Two spaces on each side, so neither a trimmed nor a half-trimmed password should match.
    const QString typed = QStringLiteral("  pass1234  ");
    QString member;
    EXPECT_FALSE(WhileDialogShown<dlgUpdateAdmin>(
        kStaffEditorName,
        [&](dlgUpdateAdmin *d) {
            box(d, dlgUpdateAdmin::Box::Name)->setText(QStringLiteral("한지민"));
            box(d, dlgUpdateAdmin::Box::Login)->setText(QStringLiteral("jimin"));
            d->BtnLoginIDCheck->click();
            box(d, dlgUpdateAdmin::Box::Pwd)->setText(typed);
            box(d, dlgUpdateAdmin::Box::PwdAgain)->setText(typed);
            box(d, dlgUpdateAdmin::Box::Mobile)->setText(QStringLiteral("010-5555-6666"));
            d->CbApprove->setCurrentIndex(1);
            d->BtnFunc_Click(dlgUpdateAdmin::Func::Save);
            member = d->savedId();
        },
        [] { openNewEditor(); }));
    ASSERT_FALSE(member.isEmpty());
    EXPECT_TRUE(VerifyPassword(typed, storedHash(member)));

    MDIForm1::instance(false)->close();
    FlushDeletes();
    struct Attempt {
        const char *password;
        bool in;
    };
    // Only the exact typed string logs in; leaving out the spaces entirely or on one side is
    // refused.
    for (const Attempt &a : {Attempt{"pass1234", false}, Attempt{" pass1234", false}, Attempt{"  pass1234  ", true}}) {
        boxes.clear();
        // Cleared before each attempt, so a refused login cannot inherit a previous
        // CurrentAdminId.
        ClearCurrentUser();
        login(QStringLiteral("jimin"), QString::fromLatin1(a.password));
        EXPECT_EQ(CurrentAdminId == member, a.in) << '"' << a.password << '"';
        // A successful login opens the main window, so it is closed before the next attempt.
        if (auto *main = MDIForm1::instance(false)) {
            main->close();
            FlushDeletes();
        }
    }
    boxes.clear();
}

// One instance of every window test per engine, named by EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, StaffWindows, testing::ValuesIn(TestEngines()), EngineParamName);
} // namespace
