-- version 1
-- CUSTID is "C" and twelve digits, made by sI_Customer. HEAD_ID is the sales
-- group of the staff member who registered the customer (Null for head
-- office), which scopes the customer picker.
CREATE TABLE Customer (
    CUSTID VARCHAR(13) NOT NULL PRIMARY KEY,
    CUSTNM VARCHAR(80) NOT NULL,
    CUST_STATUS VARCHAR(1) NOT NULL DEFAULT '0',
    CUST_TYPE VARCHAR(1),
    CUST_LEVEL VARCHAR(10),
    TELNO VARCHAR(15),
    HTELNO VARCHAR(15),
    TARGET_NM VARCHAR(10),
    TARGET_NO1 VARCHAR(50),
    TARGET_NO2 VARCHAR(50),
    ZIPCODE VARCHAR(7),
    ADDRESS1 VARCHAR(80),
    ADDRESS2 VARCHAR(80),
    EMAIL VARCHAR(80),
    CAR_TYPE_ID VARCHAR(5),
    CAR_NO VARCHAR(20),
    REV_SMS VARCHAR(1),
    REV_EMAIL VARCHAR(1),
    REMARK VARCHAR(1000),
    HEAD_ID VARCHAR(6),
    REG_DATE VARCHAR(19) NOT NULL,
    REG_ADMIN VARCHAR(10),
    EDIT_DATE VARCHAR(19),
    EDIT_ADMIN VARCHAR(10)
);
CREATE INDEX IX_Customer_Status ON Customer (CUST_STATUS, CUSTID);
CREATE INDEX IX_Customer_Name ON Customer (CUSTNM);
CREATE INDEX IX_Customer_RegDate ON Customer (REG_DATE);
CREATE INDEX IX_Customer_EditDate ON Customer (EDIT_DATE);
CREATE INDEX IX_Customer_Head ON Customer (HEAD_ID);

-- CorpID is "P" and nine digits, made by sI_Company. OwnRegNo is kept as
-- typed; its digits alone are unique (checked by the editor before a save).
CREATE TABLE Company (
    CorpID VARCHAR(10) NOT NULL PRIMARY KEY,
    AgentID VARCHAR(10),
    CorpNm VARCHAR(100) NOT NULL,
    CorpStatus VARCHAR(1) NOT NULL DEFAULT '1',
    CorpType VARCHAR(10) NOT NULL,
    OwnRegNo VARCHAR(15),
    RepreNm VARCHAR(40),
    TelNo1 VARCHAR(15),
    TelNo2 VARCHAR(15),
    HPhoneNo VARCHAR(15),
    FaxNo VARCHAR(15),
    UpTae VARCHAR(40),
    JongMok VARCHAR(40),
    ZipCode VARCHAR(7),
    Address1 VARCHAR(80),
    Address2 VARCHAR(80),
    EMail VARCHAR(80),
    HomePage VARCHAR(80),
    BankCd VARCHAR(10),
    AccountNo VARCHAR(20),
    DepJuminNo VARCHAR(50),
    Depositer VARCHAR(30),
    PayDay VARCHAR(10),
    PayRemark VARCHAR(80),
    UserFiled1 VARCHAR(40),
    UserFiled2 VARCHAR(40),
    UserFiled3 VARCHAR(40),
    UserFiled4 VARCHAR(40),
    Remark VARCHAR(500),
    AdminID VARCHAR(10),
    RegDt VARCHAR(19) NOT NULL,
    UptAdminID VARCHAR(10),
    UpdateDt VARCHAR(19)
);
CREATE INDEX IX_Company_Status ON Company (CorpStatus, CorpID);
CREATE INDEX IX_Company_Type ON Company (CorpType, CorpStatus, CorpID);
CREATE INDEX IX_Company_RegNo ON Company (OwnRegNo);
CREATE INDEX IX_Company_RegDt ON Company (RegDt);
CREATE INDEX IX_Company_UpdateDt ON Company (UpdateDt);

-- Contact persons. The owner key is as wide as the owner's own key, so a
-- customer's thirteen characters are stored whole.
CREATE TABLE CustomerSub (
    CustSub VARCHAR(10) NOT NULL PRIMARY KEY,
    CustID VARCHAR(13) NOT NULL REFERENCES Customer (CUSTID) ON DELETE CASCADE,
    SustNm VARCHAR(50) NOT NULL,
    SBuseo VARCHAR(10),
    SJikwi VARCHAR(10),
    STelNo VARCHAR(15),
    SHPhoneNo VARCHAR(15),
    SMailAddr VARCHAR(80),
    SRemark VARCHAR(255),
    AdminID VARCHAR(10),
    RegDt VARCHAR(19) NOT NULL,
    UptAdminID VARCHAR(10),
    EditDt VARCHAR(19)
);
CREATE INDEX IX_CustomerSub_Owner ON CustomerSub (CustID, SustNm);

CREATE TABLE CompanySub (
    CorpSub VARCHAR(10) NOT NULL PRIMARY KEY,
    CorpID VARCHAR(10) NOT NULL REFERENCES Company (CorpID) ON DELETE CASCADE,
    SustNm VARCHAR(50) NOT NULL,
    SBuseo VARCHAR(10),
    SJikwi VARCHAR(10),
    STelNo VARCHAR(15),
    SHPhoneNo VARCHAR(15),
    SMailAddr VARCHAR(80),
    SRemark VARCHAR(255),
    AdminID VARCHAR(10),
    RegDt VARCHAR(19) NOT NULL,
    UptAdminID VARCHAR(10),
    EditDt VARCHAR(19)
);
CREATE INDEX IX_CompanySub_Owner ON CompanySub (CorpID, SustNm);

-- version 2
-- A unique index on the digits of a company's registration number, so two
-- workstations cannot both pass the editor's check (Customers.cpp adds it:
-- a catalog that already holds such twins keeps the check alone).
-- Raised by every save of a customer: the editors tell a change made since
-- they loaded the row.
ALTER TABLE Customer ADD COLUMN ROW_VERSION INTEGER NOT NULL DEFAULT 0;
