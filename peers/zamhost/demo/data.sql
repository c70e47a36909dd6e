-- Demo data of the reference host: one company, two users, three activities with their contacts,
-- customers in ZAMDFA and prospects in ZAMDHA, sign-off and note codes, and the message texts.

insert into ZAMBAA values ('01', '大安示範貿易股份有限公司', '大安示範', '(02)2700-1234', '(02)2700-5678',
  '台北市大安區復興南路一段100號8樓', 'CRM');
insert into ZAMCAA values ('01', 'T', '/', 2, 2, 0, 4, 2, 2, 0);
insert into ZAMUSR values ('A001', '陳志明', 'TTTTTTTTTT');
insert into ZAMUSR values ('A002', '林美玲', 'TTTTTTTTTF');

insert into ZAMBCA values ('CRM', 'BFAX07', '整批傳真', 'BFAX07 整批傳真 版本 1.0.0 (2024/09/01)', 0, '', '');
insert into ZAMBCA values ('CRM', 'DEMOORD', '示範訂單明細表', 'DEMOORD 示範訂單明細表 版本 1.0.0 (2024/09/01)', 0, '', '');

-- Activity 1: four contacts, two customers in ZAMDFA and two prospects in ZAMDHA.
insert into CRMIQA values ('A113090001', '產品說明會', '20240915', '20240915', '0930', '1200', '陳志明', '業務部',
  '秋季新品發表說明會', '本公司將發表秋季新款辦公設備，' || char(13, 10) || '會中備有茶點與現場體驗，敬請撥冗參加。',
  'A001', '2024-09-01 10:00:00', 'A001', '2024-09-02 15:30:00');
insert into CRMIQB values ('A113090001', 'C01', '採購部', 'C0001', '王大同', '經理', 'wang@example.com.tw', '(02)2311-0001', '出席', '', '(02)2311-0002', 'A001', '2024-09-01 10:05:00', null, null);
insert into CRMIQB values ('A113090001', 'C02', '總務部', 'C0002', '李文華', '課長', 'lee@example.com.tw', '(04)2220-0101', '出席', '', '(04)2220-0102', 'A001', '2024-09-01 10:06:00', null, null);
insert into CRMIQB values ('A113090001', 'C03', '管理部', 'P0001', '張淑芬', '副理', 'chang@example.com.tw', '(07)331-2001', '未定', '', '(07)331-2002', 'A001', '2024-09-01 10:07:00', null, null);
insert into CRMIQB values ('A113090001', 'C04', '資訊部', 'P0002', '黃建國', '主任', 'huang@example.com.tw', '(03)425-3001', '出席', '需停車位', '(03)425-3002', 'A001', '2024-09-01 10:08:00', null, null);

-- Activity 2: one contact lacks a job title, so the batch fax refuses it.
insert into CRMIQA values ('A113090002', '教育訓練', '20240920', '20240921', '1330', '1630', '林美玲', '客服部',
  '系統操作教育訓練', '說明新版系統的操作方式與常見問題。', 'A002', '2024-09-03 09:00:00', null, null);
insert into CRMIQB values ('A113090002', 'C01', '採購部', 'C0001', '王大同', '經理', 'wang@example.com.tw', '(02)2311-0001', '出席', '', '(02)2311-0002', 'A002', '2024-09-03 09:05:00', null, null);
insert into CRMIQB values ('A113090002', 'C02', '財務部', 'C0003', '吳佩珊', '', 'wu@example.com.tw', '(02)2766-8801', '未定', '', '(02)2766-8802', 'A002', '2024-09-03 09:06:00', null, null);

-- Activity 3: a contact whose customer is in neither customer table.
insert into CRMIQA values ('A113100003', '客戶聯誼會', '20241018', '20241018', '1800', '2100', '陳志明', '業務部',
  '年度客戶聯誼晚會', '誠摯邀請貴賓蒞臨年度聯誼晚會。', 'A001', '2024-10-01 11:00:00', null, null);
insert into CRMIQB values ('A113100003', 'C01', '業務部', 'C0002', '李文華', '課長', 'lee@example.com.tw', '(04)2220-0101', '出席', '', '(04)2220-0102', 'A001', '2024-10-01 11:05:00', null, null);
insert into CRMIQB values ('A113100003', 'C02', '', 'X9999', '周志豪', '董事長', '', '(06)200-9001', '', '舊客戶編號', '(06)200-9002', 'A001', '2024-10-01 11:06:00', null, null);

insert into ZAMDFA values ('C0001', '同興企業', '同興企業股份有限公司', '(02)2311-0000', '(02)2311-0002', '台北市中正區重慶南路一段10號', 1500000, 1, 'A001', '2020-03-15 09:00:00', null, null);
insert into ZAMDFA values ('C0002', '文華商行', '文華商行有限公司', '(04)2220-0100', '(04)2220-0102', '台中市中區自由路二段20號', 350000.5, 1, 'A001', '2021-07-01 14:20:00', null, null);
insert into ZAMDFA values ('C0003', '佩珊會計', '佩珊會計師事務所', '(02)2766-8800', '(02)2766-8802', '台北市松山區南京東路五段30號', 0, 0, 'A002', '2022-11-11 11:11:00', null, null);
insert into ZAMDHA values ('P0001', '南星科技', '南星科技股份有限公司', '(07)331-2000', '(07)331-2002', '高雄市苓雅區四維三路40號', 'A001', '2024-08-20 16:00:00', null, null);
insert into ZAMDHA values ('P0002', '建國資訊', '建國資訊有限公司', '(03)425-3000', '(03)425-3002', '桃園市中壢區中央西路50號', 'A001', '2024-08-21 10:30:00', null, null);

-- Sample orders of three customers, for the sample report pair.
insert into DEMORD values ('S113090001', '20240902', 'C0001', '多功能事務機', 2, 59800);
insert into DEMORD values ('S113090002', '20240905', 'C0001', '碎紙機', 1, 8900);
insert into DEMORD values ('S113090003', '20240910', 'C0002', '辦公椅', 6, 21000);
insert into DEMORD values ('S113090004', '20240918', 'P0001', '投影機', 1, 32500);
insert into DEMORD values ('S113090005', '20240925', 'P0001', '無線簡報筆', 3, 2970);

insert into ZAMDIA values ('S01', '一般簽核', '總經理', '經理', '主管', '經辦', '');
insert into ZAMDIA values ('S02', '業務簽核', '業務經理', '業務主管', '業務專員', '', '');
insert into ZAMDJA values ('N01', '傳真注意事項', '本傳真含封面共一頁，如有缺頁請來電告知。', '收到後請回覆出席意願。');
insert into ZAMDJA values ('N02', '機密文件', '本文件僅供收件人使用，請勿轉傳。', '');
insert into ZAMCCA values ('01', 'BFAX07', 'F', 'N01', 'S01', '');

insert into ZAMBWA values ('LV', 'A001', 'BFAX07', '2024-09-10 08:30:00');
insert into ZAMBCB values ('A001', 'BFAX07', 'IQB005', 'gdMaster', 'F', 1, 'F');
insert into ZAMBGA values ('BFAX07', 'A113080009', '舊活動', '2024-08-31 17:00:00');

insert into ZAMCODE values ('ZAMDIA', '001', 'select * from ZAMDIA');
insert into ZAMCODE values ('ZAMDJA', '001', 'select * from ZAMDJA');
insert into ZAMCODE values ('ZAMCCA', '001', 'select * from ZAMCCA');
insert into ZAMCODE values ('ZAMDFA', '002', 'select DFA001, DFA002, DFA003 from ZAMDFA where DFA001 like ?1');

-- Message texts shown by ID; %s takes the caller's argument.
insert into ZAMMSG values ('110001002', '資料存檔失敗，請重新操作！');
insert into ZAMMSG values ('110001003', '[%s]不可空白！');
insert into ZAMMSG values ('110001004', '[%s]資料已存在，請重新輸入！');
insert into ZAMMSG values ('110001032', '報表格式中含有圖片，匯出的檔案將不含圖片，是否繼續？');
insert into ZAMMSG values ('120001000', '報表格式已修改，是否儲存？');
insert into ZAMMSG values ('120001001', '查無符合條件的資料！');
insert into ZAMMSG values ('120001002', '簽核代號[%s]不存在！');
insert into ZAMMSG values ('120001003', '註記代號[%s]不存在！');
insert into ZAMMSG values ('120001004', '請先選擇報表格式！');
insert into ZAMMSG values ('120001005', '報表產生中，請稍候……');
insert into ZAMMSG values ('120001006', '報表產生失敗！');
insert into ZAMMSG values ('120001007', '另存報表檔案');
insert into ZAMMSG values ('120001008', '資料檢視格式已變更，是否儲存？');
insert into ZAMMSG values ('120001009', '檔案[%s]已存在，是否覆蓋？');
insert into ZAMMSG values ('120002000', '印表機設定');
insert into ZAMMSG values ('120002001', '列印報表');
insert into ZAMMSG values ('120002002', '預覽報表');
insert into ZAMMSG values ('120002003', '統計圖表');
insert into ZAMMSG values ('120002004', '轉成圖檔');
insert into ZAMMSG values ('120002005', '轉成 Word 檔');
insert into ZAMMSG values ('120002006', '轉成 Excel 檔');
insert into ZAMMSG values ('120002007', '轉成 HTML 檔');
insert into ZAMMSG values ('120002008', '轉成文字檔');
insert into ZAMMSG values ('120002009', '傳真');
insert into ZAMMSG values ('120002010', '電子郵件');
insert into ZAMMSG values ('120002011', '設計報表格式');
insert into ZAMMSG values ('120002012', '離開');
insert into ZAMMSG values ('120002013', '邊界設定');
insert into ZAMMSG values ('203031003', '主旨不可空白！[%s]');
insert into ZAMMSG values ('510021000', '時間[%s]格式錯誤，請以「時分」四碼輸入！');
insert into ZAMMSG values ('513011000', '聯絡人[%s]的姓名、職稱或電話未輸入，請補齊後再傳真！');
