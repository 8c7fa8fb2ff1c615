/*
 * Builds an information-only mobile page, with a header, a section title and notes but no inputs,
 * so nothing is loaded or saved.
 */
#include "dlgSetup.h"

#include "SetupPage.h"

#include <QFrame>
#include <QLabel>

using namespace SetupPage;

// The mobile page: notes only (no tree node).
void dlgSetup::buildMobilePage(QWidget *area)
{
    Page p(area, u8("모바일 설정"), u8("모바일 연동"));
    PLIPHONE = p.panel;
    p.notes({"※ 귀사의 홈페이지 및 모바일 연동을 지원합니다. 자세한 내용은", "고객센터 (0000-1234)로 문의 하시길 바랍니다.",
             "※ 단. 연동환경에 따라 별도 비용이 부과 될수가 있습니다.", "를 하셔야 다른 사용자들이 접속이 가능합니다.",
             "※ 개인용으로 사용하실 경우 [서버로 지정]을 클릭", "※ 네트워크 검색 : 현재 사용 PC가 서버가 아닌 사용자가",
             "되어 서버가 공유해준 폴더를 설정하시면 됩니다.", "※ 경로명을 \\\\컴퓨터이름\\공유 폴더명 형식으로 지정"});
    p.finish();
}
