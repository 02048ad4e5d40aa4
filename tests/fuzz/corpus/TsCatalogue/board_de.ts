<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>TBoardHighlight</name>
    <message>
        <location filename="../MainForm.desc" line="37"/>
        <source>&amp;External Power</source>
        <comment>Title</comment>
        <extracomment>PowerHighlight</extracomment>
        <translation>&amp;Externe Stromversorgung</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="46"/>
        <source>&amp;USB Connector</source>
        <comment>Title</comment>
        <extracomment>USBHighlight</extracomment>
        <translation>&amp;USB-Anschluss</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="55"/>
        <source>&amp;DC Power</source>
        <comment>Title</comment>
        <extracomment>DCINHighlight</extracomment>
        <translation>&amp;DC-Eingang</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="64"/>
        <source>&amp;LED Light</source>
        <comment>Title</comment>
        <extracomment>LedHighlight</extracomment>
        <translation>&amp;LED-Anzeige</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="73"/>
        <source>&amp;Sub USB Connector</source>
        <comment>Title</comment>
        <extracomment>SubUSBHighlight</extracomment>
        <translation>&amp;Sub-USB-Anschluss</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="82"/>
        <source>&amp;68-pin Connector</source>
        <comment>Title</comment>
        <extracomment>MainConnHighlight</extracomment>
        <translation>&amp;68-polige Buchse</translation>
    </message>
</context>
<context>
    <name>TLabel</name>
    <message>
        <location filename="../MainForm.desc" line="117"/>
        <source>VEXT</source>
        <comment>Caption</comment>
        <extracomment>Label1</extracomment>
        <translation>VEXT</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="124"/>
        <source>VUSB</source>
        <comment>Caption</comment>
        <extracomment>Label2</extracomment>
        <translation>VUSB</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <location filename="../MainForm.desc" line="8"/>
        <source>Setup</source>
        <comment>Caption</comment>
        <extracomment>MainForm</extracomment>
        <translation>Einrichtung</translation>
    </message>
</context>
<context>
    <name>TMenuItem</name>
    <message>
        <location filename="../MainForm.desc" line="199"/>
        <source>&amp;File</source>
        <comment>Caption</comment>
        <extracomment>File1</extracomment>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="201"/>
        <source>&amp;Exit</source>
        <comment>Caption</comment>
        <extracomment>Exit2</extracomment>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="206"/>
        <source>&amp;Help</source>
        <comment>Caption</comment>
        <extracomment>Help1</extracomment>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="208"/>
        <source>H&amp;ow to use this program</source>
        <comment>Caption</comment>
        <extracomment>Howtousethisprogram1</extracomment>
        <translation>&amp;Bedienung dieses Programms</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="212"/>
        <source>&amp;Technical Support</source>
        <comment>Caption</comment>
        <extracomment>TechnicalSupport1</extracomment>
        <translation>&amp;Technischer Support</translation>
    </message>
</context>
<context>
    <name>TRadioButton</name>
    <message>
        <location filename="../MainForm.desc" line="131"/>
        <source>External Powered</source>
        <comment>Caption</comment>
        <extracomment>ExtPowerRadio</extracomment>
        <translation>Extern versorgt</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="140"/>
        <source>USB Bus Powered</source>
        <comment>Caption</comment>
        <extracomment>BusPowerRadio</extracomment>
        <translation>Über USB versorgt</translation>
    </message>
</context>
<context>
    <name>TRadioPanel</name>
    <message>
        <location filename="../MainForm.desc" line="92"/>
        <source>You may have purchased an optional external power supply adaptor with this board for higher current applications. To use it, set the jumper position to VEXT and plug in power before plugging in the USB cable.</source>
        <comment>Lines</comment>
        <extracomment>PowerPanel</extracomment>
        <translation>Für Anwendungen mit höherem Strombedarf gibt es zu dieser Karte ein optionales externes Netzteil. Um es zu verwenden, setzen Sie den Jumper auf VEXT und schließen Sie das Netzteil an, bevor Sie das USB-Kabel einstecken.</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="154"/>
        <source>The USB connector on this board is a USB type B socket.</source>
        <comment>Lines</comment>
        <extracomment>USBPanel</extracomment>
        <translation>Der USB-Anschluss dieser Karte ist eine USB-Buchse vom Typ B.</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="164"/>
        <source>LED indicates Power and Activity</source>
        <comment>Lines</comment>
        <extracomment>LEDPanel</extracomment>
        <translation>Die LED zeigt Betrieb und Aktivität an</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="174"/>
        <source>DC Input power connector</source>
        <comment>Lines</comment>
        <extracomment>DCINPanel</extracomment>
        <translation>Eingangsbuchse für Gleichspannung</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="184"/>
        <source>Alternate USB connector for embedded applications.</source>
        <comment>Lines</comment>
        <extracomment>SubUSBPanel</extracomment>
        <translation>Alternativer USB-Anschluss für eingebettete Anwendungen.</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="194"/>
        <source>I/O signal connector, 68-pin female pin-and-socket high-density SCSI.</source>
        <comment>Lines</comment>
        <extracomment>MainConnPanel</extracomment>
        <translation>E/A-Signalanschluss: 68-polige High-Density-SCSI-Buchse.</translation>
    </message>
</context>
<context>
    <name>TSetupSupporter</name>
    <message>
        <location filename="../MainForm.desc" line="218"/>
        <source>ORVEL</source>
        <comment>CompanyName</comment>
        <extracomment>SetSup</extracomment>
        <translation>ORVEL</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="219"/>
        <source>USB-ZQ12-08</source>
        <comment>CardNameA</comment>
        <extracomment>SetSup</extracomment>
        <translation>USB-ZQ12-08</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="220"/>
        <source>USB-ZQ12-08</source>
        <comment>CardNameB</comment>
        <extracomment>SetSup</extracomment>
        <translation>USB-ZQ12-08</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="221"/>
        <source>between 8 am and 5 pm Pacific Time at 1-800-555-0199</source>
        <comment>CallHow</comment>
        <extracomment>SetSup</extracomment>
        <translation>zwischen 8 und 17 Uhr pazifischer Zeit unter 1-800-555-0199</translation>
    </message>
</context>
</TS>
