<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ia">
<context>
    <name>THelpForm</name>
    <message>
        <source>Help</source>
        <translation>Auxilio</translation>
    </message>
</context>
<context>
    <name>TMenuItem</name>
    <message>
        <source>&amp;Options</source>
        <comment>Caption</comment>
        <translation>&amp;Optiones</translation>
    </message>
</context>
</TS>
