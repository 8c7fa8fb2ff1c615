-- version 1
-- Passwd holds only a salted slow hash (libsodium crypto_pwhash_str, up to
-- 128 characters), never the typed password.
CREATE TABLE Admin (
    AdminID VARCHAR(10) NOT NULL PRIMARY KEY,
    AdminNm VARCHAR(30) NOT NULL,
    JuminNo VARCHAR(50),
    LoginID VARCHAR(20) NOT NULL,
    Passwd VARCHAR(200) NOT NULL,
    Approve VARCHAR(1) NOT NULL DEFAULT '1',
    UseType VARCHAR(1) NOT NULL DEFAULT '0',
    Buseo VARCHAR(10),
    Jikwi VARCHAR(10),
    TelNo VARCHAR(15),
    HPhoneNo VARCHAR(15),
    ZipCode VARCHAR(7),
    Address1 VARCHAR(80),
    Address2 VARCHAR(80),
    MailAddr VARCHAR(80),
    Remark VARCHAR(250),
    AgentID VARCHAR(6),
    LoginChk VARCHAR(1),
    LoginCnt INTEGER NOT NULL DEFAULT 0,
    RegDt VARCHAR(19) NOT NULL,
    EditDt VARCHAR(19)
);
-- The login finds one staff member by login name.
CREATE UNIQUE INDEX UX_Admin_LoginID ON Admin (LoginID);
CREATE INDEX IX_Admin_AgentID ON Admin (AgentID);

CREATE TABLE AdminModule (
    ModuleCd VARCHAR(5) NOT NULL PRIMARY KEY,
    GroupNm VARCHAR(50) NOT NULL,
    SubGroupNm VARCHAR(50) NOT NULL
);

-- Flags: '0' refused; any other value, Null included, counts as held.
CREATE TABLE AdminView (
    AdminID VARCHAR(10) NOT NULL REFERENCES Admin (AdminID) ON DELETE CASCADE,
    ModuleCd VARCHAR(5) NOT NULL REFERENCES AdminModule (ModuleCd),
    IsRead VARCHAR(1) DEFAULT '0',
    IsReadSum VARCHAR(1) DEFAULT '0',
    IsInsert VARCHAR(1) DEFAULT '0',
    IsUpdate VARCHAR(1) DEFAULT '0',
    IsDelete VARCHAR(1) DEFAULT '0',
    IsPrint VARCHAR(1) DEFAULT '0',
    IsEtcService VARCHAR(1) DEFAULT '0',
    PRIMARY KEY (AdminID, ModuleCd)
);

INSERT INTO AdminModule (ModuleCd, GroupNm, SubGroupNm) VALUES
    ('A0000', '계약업무', '접수관리'),
    ('A0001', '계약업무', '계약관리'),
    ('A0008', '계약업무', '진행내역'),
    ('A0009', '계약업무', '변경내역'),
    ('B0000', '세차업무', '세차관리'),
    ('B0001', '세차업무', '세차일정'),
    ('B0002', '세차업무', '일별/주간 세차현황'),
    ('B0003', '세차업무', '월별 세차현황'),
    ('B0004', '세차업무', '년별 세차현황'),
    ('B0005', '세차업무', '차종관리'),
    ('C0000', '고객/거래처', '고객관리'),
    ('C0001', '고객/거래처', '등록현황'),
    ('C0002', '고객/거래처', '거래처'),
    ('D0000', '수납업무', '수납내역'),
    ('D0001', '수납업무', '연체내역'),
    ('D0002', '수납업무', '수납현황'),
    ('D0007', '수납업무', '메일양식'),
    ('D0012', '수납업무', '휴일관리'),
    ('E0000', '영업조직', '영업그룹'),
    ('E0001', '영업조직', '영업채널'),
    ('E0002', '영업조직', '구성도'),
    ('E0003', '영업조직', '권한설정'),
    ('F0000', '매출통계', '일별 매출현황'),
    ('F0001', '매출통계', '월별 매출현황'),
    ('F0002', '매출통계', '년별 매출현황'),
    ('F0003', '매출통계', '기간 매출현황'),
    ('F0004', '매출통계', '그룹별 매출현황'),
    ('F0005', '매출통계', '아파트 매출현황'),
    ('F0006', '매출통계', '지역별 매출현황'),
    ('F0007', '매출통계', '가입경로 매출현황'),
    ('X0001', '업무지원', '공지사항'),
    ('X0002', '업무지원', '게시판'),
    ('X0003', '업무지원', '카테고리'),
    ('X0004', '업무지원', '문자메시지'),
    ('X0005', '업무지원', '이메일관리'),
    ('X0006', '업무지원', '일정관리'),
    ('Z0000', '시스템관리', '환경설정'),
    ('Z0001', '시스템관리', '기초코드'),
    ('Z0002', '시스템관리', '직원관리'),
    ('Z0003', '시스템관리', '접속내역');

-- version 2
-- Raised by every save of the staff record: the editor tells a change made
-- since it loaded the row.
ALTER TABLE Admin ADD COLUMN ROW_VERSION INTEGER NOT NULL DEFAULT 0;
