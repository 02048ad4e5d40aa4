<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="eo">
<context>
    <name>TPopupForm</name>
    <message>
        <source>Next</source>
        <translation>Antaŭen</translation>
    </message>
</context>
<context>
    <name>TMenuItem</name>
    <message>
        <source>&amp;Options</source>
        <comment>Caption</comment>
        <translation>O&amp;pcioj</translation>
    </message>
</context>
</TS>
