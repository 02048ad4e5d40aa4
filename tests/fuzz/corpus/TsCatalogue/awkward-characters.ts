<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de&#x9;AT" sourcelanguage="en" xmlns:x="urn:x" x:made="by&#xA;hand">
<context>
    <name>Old&#xD;	Name
</name>
    <message id="odd&#x9;one&#xA;out&#xD;">
        <location filename="../Main&#x9;Form&#xD;&#xA;.desc" line="20"/>
        <source>Odd</source>
        <translation>Seltsam</translation>
    </message>
</context>
<context>
    <name>TLabel</name>
    <message>
        <location filename="../MainForm.desc" line="1"/>
        <source>One line<byte value="xd"/>
and another	tabbed</source>
        <comment>Caption</comment>
        <translation>Ring<byte value="x7"/> or <byte value="31"/>: <byte value="xfffe"/><byte value="xffff"/> <byte value="xd800"/><byte value="x0"/>end</translation>
    </message>
    <message>
        <source><![CDATA[<b>&amp; "it's"</b>]]> &#x1F600; 😀 ]]&gt;</source>
        <comment>Caption</comment>
        <translation type="unfinished">Long&#x9c;Short</translation>
    </message>
    <message>
        <source>  padded  </source>
        <comment>Caption</comment>
        <translation type="vanished">  gepolstert  </translation>
    </message>
</context>
<context>
    <name>TLabel</name>
    <!-- a second context of the same name -->
    <message>
        <source>Stop</source>
        <comment>Caption</comment>
        <translation>Halt</translation>
    </message>
</context>
</TS>
