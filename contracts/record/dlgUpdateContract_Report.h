#pragma once

#include "RecordDialog.h"

#include <array>

class QPushButton;

inline const QString kReportDialog = QStringLiteral("dlgUpdateContract_Report");

// Enters a progress note of a contract, or shows a saved one (the fields in
// Box; the report type is a basic code of type "26", its code in "Tag"). A
// file is sent to the file server before the note is written, and the note
// records it only when it arrived there.
class dlgUpdateContract_Report : public RecordDialog {
    Q_OBJECT
public:
    // Indexes of the control arrays.
    // txtUpdate and PLtxtBack: the fields; File is the attachment's local path.
    struct Box {
        enum : int { Contract = 0, Date = 1, Type = 2, Text = 3, File = 4 };
    };
    // BtnRentDt: the date's calendar and clear buttons.
    struct DateButton {
        enum : int { Calendar = 0, Clear = 1 };
    };
    // BtnSelect: the report type's picker and clear buttons.
    struct TypeButton {
        enum : int { Pick = 0, Clear = 1 };
    };
    // BtnFIle: choosing a file and downloading the note's file.
    struct FileButton {
        enum : int { Choose = 0, Download = 1 };
    };

    explicit dlgUpdateContract_Report(QWidget *parent = nullptr);

    int DoModal();
    // Loads the note and shows it modally, read only (no save).
    void Sp_GetContract_Report(const QString &IDX);

    void BtnRentDt_Click(int index); // DateButton
    void BtnSelect_Click(int index); // TypeButton
    void BtnFIle_Click(int index);   // FileButton

    std::array<QWidget *, 5> txtUpdate{};
    std::array<QFrame *, 5> PLtxtBack{};
    std::array<QPushButton *, 2> BtnRentDt{};
    std::array<QPushButton *, 2> BtnSelect{};
    std::array<QPushButton *, 2> BtnFIle{};

    // The attachment as the note holds it.
    const QString &LocalPath() const { return m_localPath; }
    const QString &FileName() const { return m_fileName; }
    const QString &ServerPath() const { return m_serverPath; }

protected:
    void SaveRecord() override;

private:
    void buildLayout();
    void connectControls();
    bool uploadAttachment();
    bool insertNote();
    void clearAttachment();
    QWidget *box(int i) const { return txtUpdate[size_t(i)]; }

    QString m_localPath;
    QString m_fileName;
    QString m_serverPath;
    bool m_shownOnly = false;
};
