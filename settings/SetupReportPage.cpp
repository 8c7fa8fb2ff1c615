/*
 * Builds the printout page of the settings dialog. The page has a box for the user-defined form
 * file with its lookup button, and a 64-pixel stamp picture with find and remove buttons. Enter in
 * the path box runs the same lookup. The builder only creates widgets and stores them in dlgSetup
 * members; connectControls connects the buttons, and showStamp fills the picture.
 */
#include "dlgSetup.h"

#include "AppState.h"
#include "Input.h"
#include "LookupParts.h"
#include "SetupPage.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace SetupPage;

// The printout page: the user form file and the stamp picture.
void dlgSetup::buildReportPage(QWidget *area)
{
    Page p(area, u8("출력물 설정"), u8("출력물 설정"));
    PLREPORTIMG = p.panel;
    txtReportFilePath = new QLineEdit(p.panel);
    txtReportFilePath->setMaxLength(300);
    BtnReportsrh = MakeLookupButton(u8("출력물 검색"), p.panel);
    p.field(caption(u8("출력파일"), p.panel), txtReportFilePath, nullptr, BtnReportsrh);
    p.notes({"※ 출력파일 : 사용업체 사용자 정의 파일 설정"});
    p.title(u8("도장이미지"));
    auto *row = new QWidget(p.panel);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    PicRptimg = new QLabel(row);
    PicRptimg->setFixedSize(64, 64);
    PicRptimg->setFrameShape(QFrame::Box);
    PicRptimg->setAlignment(Qt::AlignCenter);
    PicRptimg->setScaledContents(true);
    // Label10 is a child of the picture and covers it exactly (0, 0, 64, 64), so hiding it reveals
    // a loaded pixmap; showStamp and BtnReport_Click toggle it.
    Label10 = new QLabel(u8("이미지  파일 설정되지 않음"), PicRptimg);
    Label10->setWordWrap(true);
    Label10->setAlignment(Qt::AlignCenter);
    Label10->setGeometry(0, 0, 64, 64);
    BtnReport[StampImage::Find] = MakeLookupButton(u8("도장이미지 찾기"), row);
    BtnReport[StampImage::Remove] = MakeLookupButton(u8("삭제"), row);
    l->addWidget(PicRptimg);
    l->addWidget(BtnReport[StampImage::Find]);
    l->addWidget(BtnReport[StampImage::Remove]);
    l->addStretch();
    p.wide(row);
    p.notes({"이미지 사이즈는 가로 픽셀 60, 세로 픽셀 60  (60 * 60)", "지정된 경로에 이미지파일이 있어야 합니다.",
             "※ 이미지 파일 경로는 설치경로\\Reports\\Sign.jpg로 파일이 ", "저장되며 파일 부재시 출력되지 않습니다."});
    p.finish();
}

void dlgSetup::installReportRules()
{
    // Enter in the path box chooses the file.
    onEnter(txtReportFilePath, false, [this] {
        // BusyFlag is nonzero while the dialog builds or loads its pages, so an Enter at that time
        // opens no file dialog.
        if (!BusyFlag)
            BtnReportsrh_Click();
    });
}
