// Writes a rowset in the ADO XML persistence format, the way ADO saves a recordset to a stream.
// Layer: peers/zamhost.
//
// The exact shape written (tabs indent, lines end in CR LF, no XML declaration):
//
//   <xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'
//   	xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'
//   	xmlns:rs='urn:schemas-microsoft-com:rowset'
//   	xmlns:z='#RowsetSchema'>
//   <s:Schema id='RowsetSchema'>
//   	<s:ElementType name='row' content='eltOnly' rs:updatable='true'>
//   		<s:AttributeType name='IQB001' rs:number='1' rs:writeunknown='true'
//   			rs:basetable='CRMIQB' rs:basecolumn='IQB001' rs:keycolumn='true'>
//   			<s:datatype dt:type='string' dt:maxLength='12' rs:maybenull='false'/>
//   		</s:AttributeType>
//   		<s:AttributeType name='IQB006' rs:number='6' rs:nullable='true'
//   			rs:writeunknown='true' rs:basetable='CRMIQB' rs:basecolumn='IQB006'>
//   			<s:datatype dt:type='string' dt:maxLength='20'/>
//   		</s:AttributeType>
//   		...
//   		<s:extends type='rs:rowbase'/>
//   	</s:ElementType>
//   </s:Schema>
//   <rs:data>
//   	<z:row IQB001='A113090001' IQB002='C01' IQB005='王小明'/>
//   </rs:data>
//   </xml>
//
// Every attribute is single-quoted. Per column: name (a name that is not an XML name, or a
// repeated one, is written as c<n-1> with rs:name holding the real one), rs:number from 1,
// rs:nullable='true' when the column may be NULL (else the datatype says rs:maybenull='false'),
// rs:basetable/rs:basecolumn when the column comes straight from a table, rs:keycolumn='true'
// for primary-key columns. Datatypes by declared type:
//   char(n)                 dt:type='string' dt:maxLength='n' rs:fixedlength='true'
//   varchar(n), nvarchar(n) dt:type='string' dt:maxLength='n'
//   text, ntext, memo       dt:type='string' dt:maxLength='2147483647' rs:long='true'
//   int, integer            dt:type='int' dt:maxLength='4' rs:precision='10' rs:fixedlength='true'
//   smallint / tinyint / bigint   'i2' (2, 5) / 'ui1' (1, 3) / 'i8' (8, 19), fixed length
//   bit, boolean            dt:type='boolean' dt:maxLength='2' rs:fixedlength='true'
//   money, smallmoney       dt:type='number' rs:dbtype='currency' dt:maxLength='8' rs:precision='19'
//                           rs:fixedlength='true'
//   numeric(p,s), decimal   dt:type='number' rs:dbtype='numeric' dt:maxLength='19' rs:scale='s'
//                           rs:precision='p' rs:fixedlength='true'
//   float, double, real     dt:type='float' dt:maxLength='8' rs:precision='15' rs:fixedlength='true'
//                           (real: 'r4', 4, 7)
//   datetime, date          dt:type='dateTime' dt:maxLength='16' rs:scale='3' rs:precision='23'
//                           rs:fixedlength='true'
//   blob, image, binary     dt:type='bin.hex' dt:maxLength='2147483647' rs:long='true'
// A column without a declared type (an expression) is typed by its values: integers 'int',
// reals 'float', blobs 'bin.hex', otherwise 'string' with dt:maxLength the longest value
// (at least 1; 255 when every value is NULL).
// Values: one z:row per row, attributes in column order; NULL is an absent attribute. Strings
// as they are, with &amp; &lt; &gt; &quot; &#x27; and &#x09; &#x0a; &#x0d; for tab and line
// breaks; dates '1994-09-14T00:00:00'; Booleans 'True'/'False'; currency with up to four
// decimals and no trailing zeros ('2.5'); blobs as hexadecimal digits. An empty rowset has its
// schema and an empty <rs:data>.
#pragma once

#include "peers/zamhost/HostRowset.h"

#include <QString>

class TAdoXmlWriter {
public:
    static QString Write(const THostRowset& rowset);
};
