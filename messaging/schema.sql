-- version 1
-- Mail template categories; category 1 "기타분류" is always there and takes
-- the templates of a deleted category.
CREATE TABLE MailGroupMst (
    GroupCd INTEGER NOT NULL PRIMARY KEY,
    GroupNm VARCHAR(40) NOT NULL
);
INSERT INTO MailGroupMst (GroupCd, GroupNm) VALUES (1, '기타분류');
CREATE TABLE MailGroupSub (
    GSubCd INTEGER NOT NULL PRIMARY KEY,
    GroupCd INTEGER,
    GSubNm VARCHAR(200),
    GBody TEXT
);
CREATE INDEX IX_MailGroupSub_Group ON MailGroupSub (GroupCd, GSubNm);
CREATE INDEX IX_MailGroupSub_Title ON MailGroupSub (GSubNm);
