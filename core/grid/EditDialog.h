#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

// The edit dialogs' protocol: pboolAdd selects insert or update, pFrm names
// the window refreshed after a successful save (empty: the dialog's own list).
class EditDialog : public QDialog {
    Q_OBJECT
public:
    // Indexes of the control arrays the editors share.
    // BtnFunc: 저장(F2) and 닫기(E), also what FormKey gets for F2 and Esc.
    struct Func {
        enum : int { Save = 0, Close = 1 };
    };
    // LblRegDt: the registration and change stamps.
    struct Stamp {
        enum : int { Registered = 0, Changed = 1 };
    };
    // btnMonthView: the calendar panel's 오늘로 and 취소.
    struct CalendarButton {
        enum : int { Today = 0, Cancel = 1 };
    };

    explicit EditDialog(QWidget *parent = nullptr);

    bool pboolAdd = false;
    QString pFrm;

    // True when the dialog was saved (a register button's caller asks this).
    bool saved() const { return m_saved; }

protected:
    // After a successful save: refreshes the list pFrm names among `known`
    // (the dialog's own list when pFrm is empty), clears pFrm and closes.
    void FinishSave(const QString &ownList, const QStringList &known);
    // The save of a record with a name that may be taken: on an open
    // connection, sameNameProcedure(sameNameArgs) finding a row asks
    // question (titled "중복명칭 확인!!!"; No stops), then write runs, told
    // whether the name was found free (it passes kSameNameParam then, and a
    // name saved meanwhile by another workstation asks the question). After a
    // written row: "정상적으로 <what>를 등록/수정 하였습니다." titled
    // title + " 등록완료"/" 수정완료", then hidden, pFrm trimmed and
    // FinishSave. False (the dialog keeps what was typed) otherwise.
    bool SaveNamedRecord(const QString &sameNameProcedure, const QVariantList &sameNameArgs, const QString &question,
                         const std::function<bool(bool nameFree)> &write, const QString &what, const QString &title,
                         const QString &ownList, const QStringList &known);
    // 0 runs save, anything else closes; nothing while BusyFlag is set.
    void SaveOrClose(int index, const std::function<void()> &save);

    // F2 and Esc act wherever the focus is in the dialog (keys typed in a
    // pop-up, such as a combo's list, stay there): FormKey(0) and FormKey(1),
    // guarded against re-entry and ignored while BusyFlag is set. Call once
    // after the controls are built.
    void InstallFormKeys();
    virtual void FormKey(int index) { Q_UNUSED(index) }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_saved = false;
};
