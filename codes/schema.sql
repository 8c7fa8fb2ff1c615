-- version 1
-- Names of system codes; group '99' names the basic-code types.
CREATE TABLE SysCode (
    GroupCd VARCHAR(2) NOT NULL,
    Code VARCHAR(10) NOT NULL,
    CodeNm VARCHAR(50),
    PRIMARY KEY (GroupCd, Code)
);

-- BasicCd is "B" and digits without a leading zero, so that the code's
-- number (the combos' item data) gives the code back.
CREATE TABLE BasicCode (
    BasicCd VARCHAR(10) NOT NULL PRIMARY KEY,
    BasicType VARCHAR(2) NOT NULL,
    Value1 VARCHAR(40) NOT NULL,
    Value2 VARCHAR(60),
    IsUse VARCHAR(1) NOT NULL DEFAULT '1',
    OrderKey INTEGER,
    BASIC_AGENTID VARCHAR(6),
    RegDt VARCHAR(19) NOT NULL,
    RegAdminID VARCHAR(10),
    UptRegDt VARCHAR(19),
    UptAdminID VARCHAR(10)
);
CREATE INDEX IX_BasicCode_Type ON BasicCode (BasicType, IsUse, OrderKey);
CREATE INDEX IX_BasicCode_Agent ON BasicCode (BasicType, BASIC_AGENTID);

-- Lists sort by ORDER_BY_SEQ with unnumbered models last, then by id; the
-- sort expression is indexed so that a page is read in index order.
CREATE TABLE CAR_MST (
    CAR_TYPE_ID VARCHAR(5) NOT NULL PRIMARY KEY,
    CAR_MST_TYPE VARCHAR(10),
    CAR_TYPE_NM VARCHAR(100) NOT NULL,
    CAR_WASH_TYPE VARCHAR(2),
    CAR_WASH_AMT INTEGER,
    ORDER_BY_SEQ INTEGER,
    REMARK VARCHAR(1000),
    CAR_STATUS VARCHAR(1) NOT NULL DEFAULT '1',
    CAR_AGENTID VARCHAR(6),
    REG_DATE VARCHAR(19) NOT NULL,
    REG_ADMIN VARCHAR(10),
    EDIT_DATE VARCHAR(19),
    EDIT_ADMIN VARCHAR(10)
);
CREATE INDEX IX_CAR_MST_Sort ON CAR_MST ((COALESCE(ORDER_BY_SEQ, 2147483647)), CAR_TYPE_ID);
CREATE INDEX IX_CAR_MST_Status ON CAR_MST (CAR_STATUS, (COALESCE(ORDER_BY_SEQ, 2147483647)), CAR_TYPE_ID);
CREATE INDEX IX_CAR_MST_Agent ON CAR_MST (CAR_AGENTID, CAR_STATUS, (COALESCE(ORDER_BY_SEQ, 2147483647)), CAR_TYPE_ID);
CREATE INDEX IX_CAR_MST_Class ON CAR_MST (CAR_MST_TYPE, CAR_STATUS, (COALESCE(ORDER_BY_SEQ, 2147483647)), CAR_TYPE_ID);
CREATE INDEX IX_CAR_MST_RegDate ON CAR_MST (REG_DATE);
CREATE INDEX IX_CAR_MST_EditDate ON CAR_MST (EDIT_DATE);

-- One row per neighbourhood; a district without neighbourhoods yet has one
-- row with an empty DONG, and 세종특별자치시 has no districts (empty GUGUN).
CREATE TABLE SIDO (
    SIDO VARCHAR(50) NOT NULL,
    GUGUN VARCHAR(50) NOT NULL DEFAULT '',
    DONG VARCHAR(50) NOT NULL DEFAULT ''
);
CREATE UNIQUE INDEX UX_SIDO ON SIDO (SIDO, GUGUN, DONG);

INSERT INTO SysCode (GroupCd, Code, CodeNm) VALUES
    ('99', '01', '입금타입'),
    ('99', '03', '결제방식'),
    ('99', '04', '채널구분'),
    ('99', '05', '관리지역'),
    ('99', '06', '고객타입'),
    ('99', '07', '가입경로'),
    ('99', '08', '업체구분'),
    ('99', '09', '차종분류'),
    ('99', '10', '직급'),
    ('99', '11', '구성품분류'),
    ('99', '12', '브랜드'),
    ('99', '13', '상품타입'),
    ('99', '14', '상품규격'),
    ('99', '15', '상품단위'),
    ('99', '16', '부서'),
    ('99', '17', '직위'),
    ('99', '20', '가입경로'),
    ('99', '26', '보고타입'),
    ('99', '62', '결제은행'),
    ('99', '63', '월출금일'),
    ('99', '88', '아파트명');

-- Seeded codes are numbered type * 1000 + n ("B9001" is the first car class).
INSERT INTO BasicCode (BasicCd, BasicType, Value1, Value2, IsUse, OrderKey, RegDt) VALUES
    ('B1001', '01', '현금', NULL, '1', 1, '2024-01-01 00:00:00'),
    ('B1002', '01', '카드', NULL, '1', 2, '2024-01-01 00:00:00'),
    ('B1003', '01', '계좌이체', NULL, '1', 3, '2024-01-01 00:00:00'),
    ('B1004', '01', 'CMS자동이체', NULL, '1', 4, '2024-01-01 00:00:00'),
    ('B1005', '01', '무통장입금', NULL, '1', 5, '2024-01-01 00:00:00'),
    ('B1006', '01', '지로', NULL, '1', 6, '2024-01-01 00:00:00'),
    ('B3001', '03', '현금', NULL, '1', 1, '2024-01-01 00:00:00'),
    ('B3002', '03', '신용카드', NULL, '1', 2, '2024-01-01 00:00:00'),
    ('B3003', '03', '계좌이체', NULL, '1', 3, '2024-01-01 00:00:00'),
    ('B3004', '03', '자동이체', NULL, '1', 4, '2024-01-01 00:00:00'),
    ('B3005', '03', '어음', NULL, '1', 5, '2024-01-01 00:00:00'),
    ('B3006', '03', '기타', NULL, '1', 6, '2024-01-01 00:00:00'),
    ('B4001', '04', '직영점', NULL, '1', 1, '2024-01-01 00:00:00'),
    ('B4002', '04', '가맹점', NULL, '1', 2, '2024-01-01 00:00:00'),
    ('B4003', '04', '위탁점', NULL, '1', 3, '2024-01-01 00:00:00'),
    ('B4004', '04', '협력업체', NULL, '1', 4, '2024-01-01 00:00:00'),
    ('B5001', '05', '서울', NULL, '1', 1, '2024-01-01 00:00:00'),
    ('B5002', '05', '경기', NULL, '1', 2, '2024-01-01 00:00:00'),
    ('B5003', '05', '인천', NULL, '1', 3, '2024-01-01 00:00:00'),
    ('B5004', '05', '강원', NULL, '1', 4, '2024-01-01 00:00:00'),
    ('B5005', '05', '대전/세종/충청', NULL, '1', 5, '2024-01-01 00:00:00'),
    ('B5006', '05', '광주/전라', NULL, '1', 6, '2024-01-01 00:00:00'),
    ('B5007', '05', '대구/경북', NULL, '1', 7, '2024-01-01 00:00:00'),
    ('B5008', '05', '부산/울산/경남', NULL, '1', 8, '2024-01-01 00:00:00'),
    ('B5009', '05', '제주', NULL, '1', 9, '2024-01-01 00:00:00'),
    ('B6001', '06', '개인', NULL, '1', 1, '2024-01-01 00:00:00'),
    ('B6002', '06', '개인사업자', NULL, '1', 2, '2024-01-01 00:00:00'),
    ('B6003', '06', '법인', NULL, '1', 3, '2024-01-01 00:00:00'),
    ('B6004', '06', '아파트', NULL, '1', 4, '2024-01-01 00:00:00'),
    ('B6005', '06', '관공서', NULL, '1', 5, '2024-01-01 00:00:00'),
    ('B7001', '07', '방문영업', NULL, '1', 1, '2024-01-01 00:00:00'),
    ('B7002', '07', '전화상담', NULL, '1', 2, '2024-01-01 00:00:00'),
    ('B7003', '07', '홈페이지', NULL, '1', 3, '2024-01-01 00:00:00'),
    ('B7004', '07', '지인소개', NULL, '1', 4, '2024-01-01 00:00:00'),
    ('B7005', '07', '전단지', NULL, '1', 5, '2024-01-01 00:00:00'),
    ('B7006', '07', '현수막', NULL, '1', 6, '2024-01-01 00:00:00'),
    ('B7007', '07', '관리사무소', NULL, '1', 7, '2024-01-01 00:00:00'),
    ('B7008', '07', '재계약', NULL, '1', 8, '2024-01-01 00:00:00'),
    ('B8001', '08', '매출처', NULL, '1', 1, '2024-01-01 00:00:00'),
    ('B8002', '08', '매입처', NULL, '1', 2, '2024-01-01 00:00:00'),
    ('B8003', '08', '협력업체', NULL, '1', 3, '2024-01-01 00:00:00'),
    ('B8004', '08', '관리사무소', NULL, '1', 4, '2024-01-01 00:00:00'),
    ('B8005', '08', '기타', NULL, '1', 5, '2024-01-01 00:00:00'),
    ('B9001', '09', '경차', '1,000cc 미만', '1', 1, '2024-01-01 00:00:00'),
    ('B9002', '09', '소형', '1,600cc 미만', '1', 2, '2024-01-01 00:00:00'),
    ('B9003', '09', '준중형', NULL, '1', 3, '2024-01-01 00:00:00'),
    ('B9004', '09', '중형', NULL, '1', 4, '2024-01-01 00:00:00'),
    ('B9005', '09', '준대형', NULL, '1', 5, '2024-01-01 00:00:00'),
    ('B9006', '09', '대형', NULL, '1', 6, '2024-01-01 00:00:00'),
    ('B9007', '09', '소형SUV', NULL, '1', 7, '2024-01-01 00:00:00'),
    ('B9008', '09', '중형SUV', NULL, '1', 8, '2024-01-01 00:00:00'),
    ('B9009', '09', '대형SUV', NULL, '1', 9, '2024-01-01 00:00:00'),
    ('B9010', '09', '승합/RV', NULL, '1', 10, '2024-01-01 00:00:00'),
    ('B9011', '09', '수입차', NULL, '1', 11, '2024-01-01 00:00:00'),
    ('B10001', '10', '사원', NULL, '1', 1, '2024-01-01 00:00:00'),
    ('B10002', '10', '주임', NULL, '1', 2, '2024-01-01 00:00:00'),
    ('B10003', '10', '대리', NULL, '1', 3, '2024-01-01 00:00:00'),
    ('B10004', '10', '과장', NULL, '1', 4, '2024-01-01 00:00:00'),
    ('B10005', '10', '차장', NULL, '1', 5, '2024-01-01 00:00:00'),
    ('B10006', '10', '부장', NULL, '1', 6, '2024-01-01 00:00:00'),
    ('B11001', '11', '세정제', NULL, '1', 1, '2024-01-01 00:00:00'),
    ('B11002', '11', '왁스/코팅제', NULL, '1', 2, '2024-01-01 00:00:00'),
    ('B11003', '11', '타월/극세사', NULL, '1', 3, '2024-01-01 00:00:00'),
    ('B11004', '11', '세차장비', NULL, '1', 4, '2024-01-01 00:00:00'),
    ('B11005', '11', '소모품', NULL, '1', 5, '2024-01-01 00:00:00'),
    ('B12001', '12', '불스원', NULL, '1', 1, '2024-01-01 00:00:00'),
    ('B12002', '12', '3M', NULL, '1', 2, '2024-01-01 00:00:00'),
    ('B12003', '12', '소낙스', NULL, '1', 3, '2024-01-01 00:00:00'),
    ('B12004', '12', '맥과이어스', NULL, '1', 4, '2024-01-01 00:00:00'),
    ('B12005', '12', '터틀왁스', NULL, '1', 5, '2024-01-01 00:00:00'),
    ('B13001', '13', '세차서비스', NULL, '1', 1, '2024-01-01 00:00:00'),
    ('B13002', '13', '세차용품', NULL, '1', 2, '2024-01-01 00:00:00'),
    ('B13003', '13', '소모품', NULL, '1', 3, '2024-01-01 00:00:00'),
    ('B13004', '13', '장비', NULL, '1', 4, '2024-01-01 00:00:00'),
    ('B14001', '14', '500ml', NULL, '1', 1, '2024-01-01 00:00:00'),
    ('B14002', '14', '1L', NULL, '1', 2, '2024-01-01 00:00:00'),
    ('B14003', '14', '4L', NULL, '1', 3, '2024-01-01 00:00:00'),
    ('B14004', '14', '20L', NULL, '1', 4, '2024-01-01 00:00:00'),
    ('B15001', '15', '개', NULL, '1', 1, '2024-01-01 00:00:00'),
    ('B15002', '15', '병', NULL, '1', 2, '2024-01-01 00:00:00'),
    ('B15003', '15', '박스', NULL, '1', 3, '2024-01-01 00:00:00'),
    ('B15004', '15', '세트', NULL, '1', 4, '2024-01-01 00:00:00'),
    ('B15005', '15', '리터', NULL, '1', 5, '2024-01-01 00:00:00'),
    ('B16001', '16', '영업부', NULL, '1', 1, '2024-01-01 00:00:00'),
    ('B16002', '16', '관리부', NULL, '1', 2, '2024-01-01 00:00:00'),
    ('B16003', '16', '총무부', NULL, '1', 3, '2024-01-01 00:00:00'),
    ('B16004', '16', '경리부', NULL, '1', 4, '2024-01-01 00:00:00'),
    ('B16005', '16', '세차사업부', NULL, '1', 5, '2024-01-01 00:00:00'),
    ('B16006', '16', '고객지원부', NULL, '1', 6, '2024-01-01 00:00:00'),
    ('B17001', '17', '사원', NULL, '1', 1, '2024-01-01 00:00:00'),
    ('B17002', '17', '주임', NULL, '1', 2, '2024-01-01 00:00:00'),
    ('B17003', '17', '대리', NULL, '1', 3, '2024-01-01 00:00:00'),
    ('B17004', '17', '과장', NULL, '1', 4, '2024-01-01 00:00:00'),
    ('B17005', '17', '차장', NULL, '1', 5, '2024-01-01 00:00:00'),
    ('B17006', '17', '부장', NULL, '1', 6, '2024-01-01 00:00:00'),
    ('B17007', '17', '이사', NULL, '1', 7, '2024-01-01 00:00:00'),
    ('B17008', '17', '대표', NULL, '1', 8, '2024-01-01 00:00:00'),
    ('B20001', '20', '지인소개', NULL, '1', 1, '2024-01-01 00:00:00'),
    ('B20002', '20', '인터넷검색', NULL, '1', 2, '2024-01-01 00:00:00'),
    ('B20003', '20', '홈페이지', NULL, '1', 3, '2024-01-01 00:00:00'),
    ('B20004', '20', '전단지', NULL, '1', 4, '2024-01-01 00:00:00'),
    ('B20005', '20', '현수막', NULL, '1', 5, '2024-01-01 00:00:00'),
    ('B20006', '20', '방문영업', NULL, '1', 6, '2024-01-01 00:00:00'),
    ('B20007', '20', '전화문의', NULL, '1', 7, '2024-01-01 00:00:00'),
    ('B20008', '20', '아파트게시판', NULL, '1', 8, '2024-01-01 00:00:00'),
    ('B26001', '26', '상담', NULL, '1', 1, '2024-01-01 00:00:00'),
    ('B26002', '26', '방문', NULL, '1', 2, '2024-01-01 00:00:00'),
    ('B26003', '26', '전화', NULL, '1', 3, '2024-01-01 00:00:00'),
    ('B26004', '26', '문자', NULL, '1', 4, '2024-01-01 00:00:00'),
    ('B26005', '26', '민원', NULL, '1', 5, '2024-01-01 00:00:00'),
    ('B26006', '26', '해지요청', NULL, '1', 6, '2024-01-01 00:00:00'),
    ('B26007', '26', '기타', NULL, '1', 7, '2024-01-01 00:00:00'),
    ('B62001', '62', 'KB국민은행', NULL, '1', 1, '2024-01-01 00:00:00'),
    ('B62002', '62', '신한은행', NULL, '1', 2, '2024-01-01 00:00:00'),
    ('B62003', '62', '우리은행', NULL, '1', 3, '2024-01-01 00:00:00'),
    ('B62004', '62', '하나은행', NULL, '1', 4, '2024-01-01 00:00:00'),
    ('B62005', '62', 'NH농협은행', NULL, '1', 5, '2024-01-01 00:00:00'),
    ('B62006', '62', 'IBK기업은행', NULL, '1', 6, '2024-01-01 00:00:00'),
    ('B62007', '62', 'SC제일은행', NULL, '1', 7, '2024-01-01 00:00:00'),
    ('B62008', '62', '한국씨티은행', NULL, '1', 8, '2024-01-01 00:00:00'),
    ('B62009', '62', 'KDB산업은행', NULL, '1', 9, '2024-01-01 00:00:00'),
    ('B62010', '62', 'Sh수협은행', NULL, '1', 10, '2024-01-01 00:00:00'),
    ('B62011', '62', '부산은행', NULL, '1', 11, '2024-01-01 00:00:00'),
    ('B62012', '62', 'iM뱅크(대구은행)', NULL, '1', 12, '2024-01-01 00:00:00'),
    ('B62013', '62', '경남은행', NULL, '1', 13, '2024-01-01 00:00:00'),
    ('B62014', '62', '광주은행', NULL, '1', 14, '2024-01-01 00:00:00'),
    ('B62015', '62', '전북은행', NULL, '1', 15, '2024-01-01 00:00:00'),
    ('B62016', '62', '제주은행', NULL, '1', 16, '2024-01-01 00:00:00'),
    ('B62017', '62', '카카오뱅크', NULL, '1', 17, '2024-01-01 00:00:00'),
    ('B62018', '62', '케이뱅크', NULL, '1', 18, '2024-01-01 00:00:00'),
    ('B62019', '62', '토스뱅크', NULL, '1', 19, '2024-01-01 00:00:00'),
    ('B62020', '62', '새마을금고', NULL, '1', 20, '2024-01-01 00:00:00'),
    ('B62021', '62', '신협', NULL, '1', 21, '2024-01-01 00:00:00'),
    ('B62022', '62', '우체국', NULL, '1', 22, '2024-01-01 00:00:00'),
    ('B63001', '63', '5일', '매월 5일 출금', '1', 1, '2024-01-01 00:00:00'),
    ('B63002', '63', '10일', '매월 10일 출금', '1', 2, '2024-01-01 00:00:00'),
    ('B63003', '63', '15일', '매월 15일 출금', '1', 3, '2024-01-01 00:00:00'),
    ('B63004', '63', '20일', '매월 20일 출금', '1', 4, '2024-01-01 00:00:00'),
    ('B63005', '63', '25일', '매월 25일 출금', '1', 5, '2024-01-01 00:00:00'),
    ('B63006', '63', '말일', '매월 마지막 날 출금', '1', 6, '2024-01-01 00:00:00'),
    ('B88001', '88', '은마아파트', '서울 강남구 대치동', '1', 1, '2024-01-01 00:00:00'),
    ('B88002', '88', '잠실엘스', '서울 송파구 잠실동', '1', 2, '2024-01-01 00:00:00'),
    ('B88003', '88', '헬리오시티', '서울 송파구 가락동', '1', 3, '2024-01-01 00:00:00'),
    ('B88004', '88', '반포자이', '서울 서초구 반포동', '1', 4, '2024-01-01 00:00:00'),
    ('B88005', '88', '도곡렉슬', '서울 강남구 도곡동', '1', 5, '2024-01-01 00:00:00'),
    ('B88006', '88', '목동신시가지7단지', '서울 양천구 목동', '1', 6, '2024-01-01 00:00:00'),
    ('B88007', '88', '파크리오', '서울 송파구 신천동', '1', 7, '2024-01-01 00:00:00'),
    ('B88008', '88', '래미안대치팰리스', '서울 강남구 대치동', '1', 8, '2024-01-01 00:00:00');

-- Common models with their class, a weekly default cycle and a base fee.
INSERT INTO CAR_MST (CAR_TYPE_ID, CAR_MST_TYPE, CAR_TYPE_NM, CAR_WASH_TYPE, CAR_WASH_AMT, ORDER_BY_SEQ,
                     REMARK, CAR_STATUS, REG_DATE) VALUES
    ('00001', 'B9001', '모닝', '01', 12000, 1, '기아', '1', '2024-01-01 00:00:00'),
    ('00002', 'B9001', '레이', '01', 12000, 2, '기아', '1', '2024-01-01 00:00:00'),
    ('00003', 'B9001', '캐스퍼', '01', 12000, 3, '현대', '1', '2024-01-01 00:00:00'),
    ('00004', 'B9002', '엑센트', '01', 14000, 4, '현대', '1', '2024-01-01 00:00:00'),
    ('00005', 'B9003', '아반떼', '01', 15000, 5, '현대', '1', '2024-01-01 00:00:00'),
    ('00006', 'B9003', 'K3', '01', 15000, 6, '기아', '1', '2024-01-01 00:00:00'),
    ('00007', 'B9004', '쏘나타', '01', 18000, 7, '현대', '1', '2024-01-01 00:00:00'),
    ('00008', 'B9004', 'K5', '01', 18000, 8, '기아', '1', '2024-01-01 00:00:00'),
    ('00009', 'B9004', 'SM6', '01', 18000, 9, '르노코리아', '1', '2024-01-01 00:00:00'),
    ('00010', 'B9005', '그랜저', '01', 20000, 10, '현대', '1', '2024-01-01 00:00:00'),
    ('00011', 'B9005', 'K8', '01', 20000, 11, '기아', '1', '2024-01-01 00:00:00'),
    ('00012', 'B9006', '제네시스 G80', '01', 22000, 12, '제네시스', '1', '2024-01-01 00:00:00'),
    ('00013', 'B9006', '제네시스 G90', '01', 22000, 13, '제네시스', '1', '2024-01-01 00:00:00'),
    ('00014', 'B9007', '코나', '01', 18000, 14, '현대', '1', '2024-01-01 00:00:00'),
    ('00015', 'B9007', '셀토스', '01', 18000, 15, '기아', '1', '2024-01-01 00:00:00'),
    ('00016', 'B9008', '투싼', '01', 22000, 16, '현대', '1', '2024-01-01 00:00:00'),
    ('00017', 'B9008', '스포티지', '01', 22000, 17, '기아', '1', '2024-01-01 00:00:00'),
    ('00018', 'B9008', '싼타페', '01', 22000, 18, '현대', '1', '2024-01-01 00:00:00'),
    ('00019', 'B9008', '쏘렌토', '01', 22000, 19, '기아', '1', '2024-01-01 00:00:00'),
    ('00020', 'B9008', '아이오닉 5', '01', 22000, 20, '현대 전기차', '1', '2024-01-01 00:00:00'),
    ('00021', 'B9009', '팰리세이드', '01', 25000, 21, '현대', '1', '2024-01-01 00:00:00'),
    ('00022', 'B9010', '카니발', '01', 28000, 22, '기아', '1', '2024-01-01 00:00:00'),
    ('00023', 'B9010', '스타리아', '01', 28000, 23, '현대', '1', '2024-01-01 00:00:00'),
    ('00024', 'B9011', 'BMW 5시리즈', '01', 25000, 24, 'BMW', '1', '2024-01-01 00:00:00'),
    ('00025', 'B9011', '벤츠 E클래스', '01', 25000, 25, '메르세데스-벤츠', '1', '2024-01-01 00:00:00');

-- version 2
-- Kept counts of the car-model list's counters, adjusted by every save.
CREATE TABLE CAR_MST_CNT (
    CAR_STATUS VARCHAR(1) NOT NULL,
    CAR_AGENTID VARCHAR(6) NOT NULL,
    REG_DAY VARCHAR(10) NOT NULL,
    CNT INTEGER NOT NULL,
    PRIMARY KEY (CAR_STATUS, CAR_AGENTID, REG_DAY)
);
INSERT INTO CAR_MST_CNT (CAR_STATUS, CAR_AGENTID, REG_DAY, CNT)
    SELECT CAR_STATUS, COALESCE(CAR_AGENTID, ''), substr(REG_DATE, 1, 10), count(*) FROM CAR_MST
    GROUP BY CAR_STATUS, COALESCE(CAR_AGENTID, ''), substr(REG_DATE, 1, 10);
-- The duplicate-name checks of the saves.
CREATE INDEX IX_CAR_MST_Name ON CAR_MST (CAR_TYPE_NM, CAR_AGENTID);
CREATE INDEX IX_BasicCode_Name ON BasicCode (BasicType, Value1);
-- version 3
-- The car models' names by trigram (CarModelFind.cpp): a name searched
-- among a million models is found on an index, not by reading each model.
-- version 4
-- The car models' trigram table matches as LIKE does and numbers its rows
-- by status (CarModelFind.cpp): a name's counters are read from it alone.
-- version 5
-- On the server, the kept counts of the pieces of the car models' names
-- (CarModelFind.cpp): a name's counters are read from one row.
-- version 6
-- The car models counted by status and owner, kept by the saves beside
-- CAR_MST_CNT: the list's counters read a row an owner, and the month's
-- registrations CAR_MST_CNT's days of the month by their index. The counts
-- of the names' pieces by month of registration come with this step too
-- (CarModelFind.cpp): a name's counters read a few rows.
CREATE TABLE CAR_MST_Owner_CNT (
    CAR_STATUS VARCHAR(1) NOT NULL,
    CAR_AGENTID VARCHAR(6) NOT NULL,
    CNT INTEGER NOT NULL,
    PRIMARY KEY (CAR_STATUS, CAR_AGENTID)
);
INSERT INTO CAR_MST_Owner_CNT (CAR_STATUS, CAR_AGENTID, CNT)
    SELECT CAR_STATUS, COALESCE(CAR_AGENTID, ''), count(*) FROM CAR_MST GROUP BY CAR_STATUS, COALESCE(CAR_AGENTID, '');
CREATE INDEX IX_CAR_MST_CNT_Day ON CAR_MST_CNT (REG_DAY, CAR_STATUS, CAR_AGENTID, CNT);
-- The list's sort indexes hold ORDER_BY_SEQ as well, so that the count of a
-- page jump's key reads the index alone: both engines read an indexed
-- expression's value from the index only where its columns are there too.
DROP INDEX IX_CAR_MST_Sort;
DROP INDEX IX_CAR_MST_Status;
DROP INDEX IX_CAR_MST_Agent;
DROP INDEX IX_CAR_MST_Class;
CREATE INDEX IX_CAR_MST_Sort ON CAR_MST ((COALESCE(ORDER_BY_SEQ, 2147483647)), CAR_TYPE_ID, ORDER_BY_SEQ);
CREATE INDEX IX_CAR_MST_Status ON CAR_MST (CAR_STATUS, (COALESCE(ORDER_BY_SEQ, 2147483647)), CAR_TYPE_ID, ORDER_BY_SEQ);
CREATE INDEX IX_CAR_MST_Agent ON CAR_MST (CAR_AGENTID, CAR_STATUS, (COALESCE(ORDER_BY_SEQ, 2147483647)), CAR_TYPE_ID,
    ORDER_BY_SEQ);
CREATE INDEX IX_CAR_MST_Class ON CAR_MST (CAR_MST_TYPE, CAR_STATUS, (COALESCE(ORDER_BY_SEQ, 2147483647)), CAR_TYPE_ID,
    ORDER_BY_SEQ);
ANALYZE CAR_MST;
-- version 7
-- On the server, the list's sort index holding each model's name and status
-- too (CarModelFind.cpp): a common name's page is walked in the index alone;
-- and the table vacuumed after 1% of it changed.
