#include "Shell.h"

#include "Db.h"

namespace {
// The most posts a dashboard panel lists.
constexpr int kNoticeRows = 30;

// The newest posts of one board (argument 1: the dashboard's panel, '0' to
// '3'; the other two are not used): the board, the post's age in hours
// (Null when its time is unreadable), an empty marker column, the post number
// twice (key and shown number) and the title.
Recordset noticeList(DbSession &s, ProcArgs &args)
{
    const Recordset posts = s.query(QStringLiteral("SELECT BoardType, RegDt, PostNo, Subject FROM Notice "
                                                   "WHERE BoardType = ? ORDER BY RegDt DESC, PostNo DESC LIMIT ?"),
                                    {args.text(kSoleArg).trimmed(), kNoticeRows});
    const QDateTime now = QDateTime::currentDateTime();
    std::vector<QVariantList> rows;
    rows.reserve(size_t(posts.RecordCount()));
    for (const QVariantList &p : posts.Rows()) {
        const int age = NoticeAgeHours(p.at(1).toString(), now);
        rows.push_back({p.at(0), age < 0 ? QVariant() : QVariant(age), QString(), p.at(2), p.at(2), p.at(3)});
    }
    return Recordset({QStringLiteral("BoardType"), QStringLiteral("AgeHours"), QStringLiteral("Mark"),
                      QStringLiteral("PostNo"), QStringLiteral("ShownNo"), QStringLiteral("Subject")},
                     std::move(rows));
}

// The directory's notices in use (argument 1: the use flag, '1'), newest first.
Recordset popupNotices(DbSession &s, ProcArgs &args)
{
    return s.query(QStringLiteral("SELECT idx, ServiceType, Subject, RegDt, FolderNm FROM MakerNotice "
                                  "WHERE UseYn = ? ORDER BY RegDt DESC, idx DESC"),
                   {args.text(kSoleArg).trimmed()});
}
} // namespace

void RegisterShellProcedures()
{
    RegisterProcedure(QStringLiteral("sR_Notice"), noticeList);
    RegisterProcedure(QStringLiteral("sR_PopupNotice"), popupNotices);
}
