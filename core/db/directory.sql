-- The maker's directory catalog: which database serves which business, and
-- the latest released version of each program.
CREATE TABLE IF NOT EXISTS Customer (
    OwnRegNo VARCHAR(20) NOT NULL,
    CustName VARCHAR(100),
    DB_HOST VARCHAR(100),
    DB_NAME VARCHAR(100),
    DB_PORT VARCHAR(10),
    DB_USER VARCHAR(100),
    DB_PASS VARCHAR(100)
);
CREATE TABLE IF NOT EXISTS AppVer (
    ServiceType VARCHAR(5) NOT NULL PRIMARY KEY,
    AppVersion VARCHAR(20)
);
-- The maker's notices to the businesses' staff, one web page each under the
-- notice site's "/notice/" folder; ServiceType names the program they are for.
CREATE TABLE IF NOT EXISTS MakerNotice (
    idx INTEGER NOT NULL PRIMARY KEY,
    ServiceType VARCHAR(5) NOT NULL,
    Subject VARCHAR(200) NOT NULL,
    RegDt VARCHAR(10) NOT NULL,
    FolderNm VARCHAR(100),
    UseYn VARCHAR(1) NOT NULL DEFAULT '1'
);
CREATE INDEX IF NOT EXISTS IX_MakerNotice_UseYn ON MakerNotice (UseYn, RegDt);
