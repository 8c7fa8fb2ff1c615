#include "dlgSetup.h"

#include "LookupParts.h"
#include "SetupPage.h"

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
        LblTitle[size_t(i - Box::FtpAddress + FtpTitle::Address)] = caption(u8(caps[i - Box::FtpAddress]), p.panel);
    }
    txtUpdate[Box::FtpPassword]->setEchoMode(QLineEdit::Password);
    // Five digits: ports go up to 65535.
    txtUpdate[Box::FtpPort]->setMaxLength(5);
    ChkPassive = new QCheckBox(QStringLiteral("Passive Mode"), p.panel);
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
    p.field(new QLabel(QString(), p.panel), BtnFTPServer, nullptr, LblFTPStatus);
    p.notes({"※ 공지사항 및 게시판 파일 업로드 FTP서버 설정", "※ FTP서버의 읽기,쓰기,삭제권한이 있어야 합니다.",
             "※ 서버변경시 업로드파일을 이동하셔야 합니다."});
    p.finish();
}
