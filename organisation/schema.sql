-- version 1
-- Group and channel ids are referenced in six characters (Agent.HeadID,
-- PreAgentID1/2, Admin.AgentID), so new ids must fit six.
CREATE TABLE AgentHead (
    HeadID VARCHAR(10) NOT NULL PRIMARY KEY,
    AgentNm VARCHAR(50) NOT NULL,
    RePreNm VARCHAR(50),
    AgStatus VARCHAR(1),
    TelNo1 VARCHAR(15),
    TelNo2 VARCHAR(15),
    FaxNo VARCHAR(15),
    ZipCode VARCHAR(7),
    Address1 VARCHAR(80),
    Address2 VARCHAR(80),
    Email VARCHAR(80),
    Remark VARCHAR(255),
    AdminID VARCHAR(10),
    RegDt VARCHAR(19) NOT NULL,
    UptAdminID VARCHAR(10),
    EditDt VARCHAR(19)
);
-- The editor asks before a second group of the same name.
CREATE INDEX IX_AgentHead_AgentNm ON AgentHead (AgentNm);

CREATE TABLE Agent (
    AgentID VARCHAR(10) NOT NULL PRIMARY KEY,
    AgentNm VARCHAR(50) NOT NULL,
    AgOwnRegNo VARCHAR(15),
    AgStatus VARCHAR(1),
    AgLevel INTEGER,
    AgType VARCHAR(10),
    AgArea VARCHAR(10),
    AgStartDt VARCHAR(10),
    TelNo1 VARCHAR(15),
    TelNo2 VARCHAR(15),
    FaxNo VARCHAR(15),
    ZipCode VARCHAR(7),
    Address1 VARCHAR(80),
    Address2 VARCHAR(80),
    Email VARCHAR(80),
    Remark VARCHAR(255),
    HeadID VARCHAR(6) NOT NULL,
    PreAgentID1 VARCHAR(6),
    PreAgentID2 VARCHAR(6),
    HeadAdminID VARCHAR(10),
    RePreNm VARCHAR(50),
    HJuminNo VARCHAR(15),
    HTelNo1 VARCHAR(15),
    HTelNo2 VARCHAR(15),
    HZipCode VARCHAR(7),
    HAddress1 VARCHAR(80),
    HAddress2 VARCHAR(80),
    Hemail VARCHAR(80),
    BankCd VARCHAR(10),
    AccountNo VARCHAR(20),
    DepJuminNo VARCHAR(50),
    Depositer VARCHAR(30),
    PayDay VARCHAR(10),
    PayRemark VARCHAR(80),
    AdminID VARCHAR(10),
    RegDt VARCHAR(19) NOT NULL,
    UptAdminID VARCHAR(10),
    EditDt VARCHAR(19)
);
-- Channels are looked up under their group and under their parents.
CREATE INDEX IX_Agent_HeadID ON Agent (HeadID, AgLevel);
CREATE INDEX IX_Agent_PreAgentID1 ON Agent (PreAgentID1);
CREATE INDEX IX_Agent_PreAgentID2 ON Agent (PreAgentID2);
-- The editor asks before a second channel with the same registration number.
CREATE INDEX IX_Agent_AgOwnRegNo ON Agent (AgOwnRegNo);
