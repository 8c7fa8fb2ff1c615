-- version 1
CREATE TABLE LoginHistory (
    Seq {AUTOID},
    AdminID VARCHAR(10),
    LType VARCHAR(3) NOT NULL,
    IPAddress VARCHAR(40),
    AppVer VARCHAR(20),
    Remark VARCHAR(200),
    RegDt VARCHAR(19) NOT NULL
);
CREATE INDEX IX_LoginHistory_RegDt ON LoginHistory (RegDt);
CREATE INDEX IX_LoginHistory_AdminID ON LoginHistory (AdminID, RegDt);

-- version 2
-- Counters of the key routine: the last number handed out per key.
CREATE TABLE KeyCounter (
    KeyName VARCHAR(60) NOT NULL PRIMARY KEY,
    LastValue BIGINT NOT NULL
);
