/*
 * Checks that message boxes and Qt's own dialogs appear in Korean, and that CheckNumberRange
 * refuses numbers outside 0 to 2147483647, naming the field in its message. The MsgBox tests clear
 * the handler so the real QMessageBox runs, and a zero-delay timer, firing inside the box's modal
 * loop, clicks the answer. The range tests record the boxes instead and check the text they would
 * show.
 */
#include "Input.h"
#include "MsgBox.h"
#include "TestSupport.h"
#include "Translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTimer>
#include <gtest/gtest.h>

#include <ostream>

namespace {

TEST(KoreanDialogs, QuestionBoxesSayYesNoCancelInKorean)
{
    // The real box, whatever an earlier test's recorder left in place; the
    // recorders' fallback again afterwards.
    SetMsgBoxHandler({});
    // Puts back a handler that answers OK when the test ends, so later tests never block on a real
    // box.
    const auto fallback = qScopeGuard([] { SetMsgBoxHandler([](const MsgBoxCall &) { return MsgAnswer::OK; }); });
    QStringList captions;
    // The zero-delay timer fires once MsgBox's modal loop is running, when the box is the active
    // modal widget.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton *b : box->buttons())
            captions << b->text();
        // No is clicked, so the returned answer shows that the button maps back correctly.
        box->button(QMessageBox::No)->click();
    });
    // No recorder: the real box runs and the timer answers it.
    EXPECT_EQ(MsgBox(QStringLiteral("저장하시겠습니까?"), MsgIcon::Question, MsgButtons::YesNoCancel), MsgAnswer::No);
    // Both lists are sorted, because the button order depends on the platform's button layout.
    captions.sort();
    QStringList expected{QStringLiteral("예"), QStringLiteral("아니오"), QStringLiteral("취소")};
    expected.sort();
    EXPECT_EQ(captions, expected);

    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->button(QMessageBox::Ok)->text(), QStringLiteral("확인"));
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(MsgBox(QStringLiteral("완료")), MsgAnswer::OK);
}

TEST(KoreanDialogs, QtsOwnDialogsAreTranslated)
{
    // Fails when the system's Qt translation files are not installed.
    ASSERT_TRUE(LoadQtKoreanTranslations()) << "qt6-translations-l10n is missing";
    // The file dialog's and the standard buttons' texts.
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

struct RangeCase {
    const char *name;
    const char *text;
    bool accepted;
    const char *message; // part of the box text
};

// Gives each case its name in gtest output instead of a byte dump.
void PrintTo(const RangeCase &c, std::ostream *os) { *os << c.name; }

class NumberRange : public testing::TestWithParam<RangeCase> {};

TEST_P(NumberRange, RefusesWhatTheColumnCannotHoldNamingTheField)
{
    const RangeCase &c = GetParam();
    MsgBoxRecorder boxes;
    QLineEdit fee;
    fee.setText(QString::fromUtf8(c.text));
    // 2147483647 is the largest 32-bit signed int, so 2,147,483,647 passes and 3,000,000,000 does
    // not.
    EXPECT_EQ(CheckNumberRange(&fee, QStringLiteral("기본요금"), 0, 2147483647), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(boxes.count(), 0u);
        return;
    }
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("기본요금 : "))) << boxes.last().text.toStdString();
    EXPECT_TRUE(boxes.last().text.contains(QString::fromUtf8(c.message))) << boxes.last().text.toStdString();
}

// Thousands separators are accepted. A 20-digit number and -1 both get the range message, while a
// letter gets a different message.
const RangeCase kRangeCases[] = {
    {"blank", "", true, ""},
    {"largest", "2,147,483,647", true, ""},
    {"threeBillion", "3,000,000,000", false, "범위(0 ~ 2,147,483,647)"},
    {"twentyDigits", "12345678901234567890", false, "범위"},
    {"negative", "-1", false, "범위"},
    {"text", "12a", false, "숫자만"},
};
// The lambda names each instance after its case, such as
// Cases/NumberRange.RefusesWhatTheColumnCannotHoldNamingTheField/blank.
INSTANTIATE_TEST_SUITE_P(Cases, NumberRange, testing::ValuesIn(kRangeCases),
                         [](const testing::TestParamInfo<RangeCase> &i) { return std::string(i.param.name); });

} // namespace
