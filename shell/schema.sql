-- version 1
-- The latest posts of the four boards that the dashboard lists. BoardType is
-- the dashboard's panel ('0' head-office notices, '1' channel notices,
-- '2' general board, '3' free board).
CREATE TABLE Notice (
    BoardType VARCHAR(1) NOT NULL,
    PostNo INTEGER NOT NULL,
    Subject VARCHAR(200) NOT NULL,
    RegDt VARCHAR(19) NOT NULL,
    PRIMARY KEY (BoardType, PostNo)
);
-- A panel reads the newest posts of one board.
CREATE INDEX IX_Notice_Latest ON Notice (BoardType, RegDt);

-- The notice window's "seen" mark, written on every row; one row from the
-- start, so that the mark is kept.
CREATE TABLE PopUpNotice (
    PopUpNo INTEGER NOT NULL PRIMARY KEY,
    ViewCheck VARCHAR(1) NOT NULL DEFAULT '0'
);
INSERT INTO PopUpNotice (PopUpNo, ViewCheck) VALUES (1, '0');
