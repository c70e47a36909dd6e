select top 10 MAXNO = max(IQA001), N'文字' as t from dbo.CRMIQA where isnull(IQA002, '') <> 'x''y' and d < getdate();
exec dbo.SaveToZAMBUE @BUE002='BFAX07',@BUE006='2A',@BUE901='A001'; SELECT * FROM sysobjects WHERE (name = 'SaveToZAMBUE' or name = 'ZAMBUE') -- 'comment'
