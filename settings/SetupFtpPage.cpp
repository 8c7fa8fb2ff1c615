/*
 * Builds the file server page with four text boxes for address, user, password and port, a
 * passive-mode check box, and a connection test button with a status label. Boxes FtpAddress to
 * FtpPort are consecutive and map to LblTitle entries from FtpTitle::Address by the same offset.
 * The password is loaded through loadSecret and saved as secret, so a blank box keeps the stored
 * one. The port is checked before it is saved.
 */
#include "dlgSetup.h"

#include "Db.h"
#include "Input.h"
#include "LookupParts.h"
#include "SetupPage.h"
#include "SetupStore.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace SetupPage;

// The file server page: address, account, port and the connection test.
void dlgSetup::buildFtpPage(QWidget *area)
{
    Page p(area, u8("환경설정"), u8("FTP설정"));
    PLFtpServer = p.panel;
    const char *caps[4] = {"FTP 주소", "사용자ID", "비밀번호", "포    트"};
    for (int i = Box::FtpAddress; i <= Box::FtpPort; ++i) {
        textBox(i, p.panel);
        txtUpdate[size_t(i)]->setMaxLength(200);
        // The caption slot is the box's offset from FtpAddress added to FtpTitle::Address, so
        // FtpUser takes the slot after Address.
        LblTitle[size_t(i - Box::FtpAddress + FtpTitle::Address)] = caption(u8(caps[i - Box::FtpAddress]), p.panel);
    }
    txtUpdate[Box::FtpPassword]->setEchoMode(QLineEdit::Password);
    // Five digits: ports go up to 65535.
    txtUpdate[Box::FtpPort]->setMaxLength(5);
    ChkPassive = new QCheckBox(QStringLiteral("Passive Mode"), p.panel);
    // Only address, user and password get plain rows; the port row is built below so it can sit
    // beside the passive check box.
    for (int i = Box::FtpAddress; i <= Box::FtpPassword; ++i)
        p.field(LblTitle[size_t(i - Box::FtpAddress + FtpTitle::Address)], PLtxtBack[size_t(i)]);
    auto *portRow = new QWidget(p.panel);
    auto *pl = new QHBoxLayout(portRow);
    pl->setContentsMargins(0, 0, 0, 0);
    PLtxtBack[Box::FtpPort]->setFixedWidth(80);
    pl->addWidget(PLtxtBack[Box::FtpPort]);
    pl->addWidget(ChkPassive);
    pl->addStretch();
    p.field(LblTitle[FtpTitle::Port], portRow);
    BtnFTPServer = MakeLookupButton(u8("연결 테스트"), p.panel);
    LblFTPStatus = new QLabel(p.panel);
    // The empty label fills column 0, putting the button in column 1 and the status label in
    // column 3.
    p.field(new QLabel(QString(), p.panel), BtnFTPServer, nullptr, LblFTPStatus);
    p.notes({"※ 공지사항 및 게시판 파일 업로드 FTP서버 설정", "※ FTP서버의 읽기,쓰기,삭제권한이 있어야 합니다.",
             "※ 서버변경시 업로드파일을 이동하셔야 합니다."});
    p.finish();
}

void dlgSetup::installFtpRules()
{
    // Enter in the port box tries the connection.
    installRules(
        {
            {Box::FtpAddress, {30}}, {Box::FtpUser, {30}}, {Box::FtpPassword, {30}}, {Box::FtpPort, {5, true}},
        },
        txtUpdate.data(), PLtxtBack.data(), [this](int i) {
            // Enter in any earlier box moves to i+1, which relies on the four Box values being
            // consecutive.
            if (i == Box::FtpPort)
                BtnFTPServer_Click();
            else
                enterTo(txtUpdate[size_t(i + 1)]);
        });
}

void dlgSetup::loadFtpPage(const Recordset &row)
{
    txtUpdate[Box::FtpAddress]->setText(storedText(row, "RFTP_HOST"));
    txtUpdate[Box::FtpUser]->setText(storedText(row, "RFTP_USER"));
    txtUpdate[Box::FtpPort]->setText(storedText(row, "RFTP_PORT"));
    ChkPassive->setChecked(StoredFlag(row.Value(QStringLiteral("RFTP_PASSIVE")), false));
    // The password bypasses setText and goes through loadSecret with its own Secret slot.
    loadSecret(Secret::FtpPassword, txtUpdate[Box::FtpPassword], row, "RFTP_PASS");
}

void dlgSetup::collectFtpPage(std::vector<SetupValue> &save) const
{
    addColumn(save, QStringLiteral("RFTP_HOST"), savedText(txtUpdate[Box::FtpAddress]));
    addColumn(save, QStringLiteral("RFTP_USER"), savedText(txtUpdate[Box::FtpUser]));
    addColumn(save, QStringLiteral("RFTP_PASS"), savedText(txtUpdate[Box::FtpPassword]), false, true);
    const QString port = txtUpdate[Box::FtpPort]->text().trimmed();
    bool portOk = false;
    const int portNumber = port.toInt(&portOk);
    // A blank port saves NULL. Text that is not a number, or a negative number, throws and stops
    // collecting. For example, "21" saves 21, "ab" throws and "" saves NULL.
    if (!port.isEmpty() && (!portOk || portNumber < 0))
        throw DbException(RunErr::TypeMismatch, QStringLiteral("형식이 일치하지 않습니다. : ") + port);
    addColumn(save, QStringLiteral("RFTP_PORT"), port.isEmpty() ? QVariant() : QVariant(portNumber));
    addColumn(save, QStringLiteral("RFTP_PASSIVE"), savedFlag(ChkPassive));
}
