<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>TBoardHighlight</name>
    <message>
        <location filename="../MainForm.desc" line="36"/>
        <source>Base &amp;Address</source>
        <comment>Title</comment>
        <extracomment>AddressHighlight</extracomment>
        <translation>&amp;Basisadresse</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="45"/>
        <source>&amp;Interrupt Jumper</source>
        <comment>Title</comment>
        <extracomment>InterruptHighlight</extracomment>
        <translation>&amp;Interrupt-Jumper</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="54"/>
        <source>&amp;Termination Jumper</source>
        <comment>Title</comment>
        <extracomment>TerminationHighlight</extracomment>
        <translation>&amp;Abschluss-Jumper</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="63"/>
        <source>Input &amp;Range</source>
        <comment>Title</comment>
        <extracomment>RangeHighlight</extracomment>
        <translation>Eingangsbe&amp;reich</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="72"/>
        <source>&amp;Gain Switch</source>
        <comment>Title</comment>
        <extracomment>GainHighlight</extracomment>
        <translation>&amp;Verstärkungsschalter</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="82"/>
        <location filename="../MainForm.desc" line="91"/>
        <source>I&amp;nput Terminals</source>
        <comment>Title</comment>
        <extracomment>UpperInputHighlight, LowerInputHighlight</extracomment>
        <translation>&amp;Eingangsklemmen</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="100"/>
        <source>&amp;37-pin Connector</source>
        <comment>Title</comment>
        <extracomment>ConnectorHighlight</extracomment>
        <translation>&amp;37-poliger Stecker</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="110"/>
        <source>&amp;Calibration Trimmer</source>
        <comment>Title</comment>
        <extracomment>CalibrationHighlight</extracomment>
        <translation>&amp;Kalibriertrimmer</translation>
    </message>
</context>
<context>
    <name>TCheckBox</name>
    <message>
        <location filename="../MainForm.desc" line="146"/>
        <source>1 ON (A4)</source>
        <comment>Caption</comment>
        <extracomment>Address1Box</extracomment>
        <translation>1 EIN (A4)</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="151"/>
        <source>2 ON (A5)</source>
        <comment>Caption</comment>
        <extracomment>Address2Box</extracomment>
        <translation>2 EIN (A5)</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="156"/>
        <source>3 ON (A6)</source>
        <comment>Caption</comment>
        <extracomment>Address3Box</extracomment>
        <translation>3 EIN (A6)</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="161"/>
        <source>4 ON (A7)</source>
        <comment>Caption</comment>
        <extracomment>Address4Box</extracomment>
        <translation>4 EIN (A7)</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="166"/>
        <source>5 ON (A8)</source>
        <comment>Caption</comment>
        <extracomment>Address5Box</extracomment>
        <translation>5 EIN (A8)</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="171"/>
        <source>6 ON (A9)</source>
        <comment>Caption</comment>
        <extracomment>Address6Box</extracomment>
        <translation>6 EIN (A9)</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="176"/>
        <source>7 ON (A10)</source>
        <comment>Caption</comment>
        <extracomment>Address7Box</extracomment>
        <translation>7 EIN (A10)</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="181"/>
        <source>8 ON (A11)</source>
        <comment>Caption</comment>
        <extracomment>Address8Box</extracomment>
        <translation>8 EIN (A11)</translation>
    </message>
</context>
<context>
    <name>TDipSwitch</name>
    <message>
        <location filename="../MainForm.desc" line="133"/>
        <source>Base address switch</source>
        <comment>AccessibleName</comment>
        <extracomment>AddressSwitch</extracomment>
        <translation>Basisadressschalter</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="135"/>
        <source>Base address</source>
        <comment>Caption</comment>
        <extracomment>AddressSwitch</extracomment>
        <translation>Basisadresse</translation>
    </message>
</context>
<context>
    <name>TLabel</name>
    <message>
        <location filename="../MainForm.desc" line="186"/>
        <source>Address:</source>
        <comment>Caption</comment>
        <extracomment>AddressLabel</extracomment>
        <translation>Adresse:</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="280"/>
        <source>5V</source>
        <comment>Caption</comment>
        <extracomment>Range5Label</extracomment>
        <translation>5V</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="285"/>
        <source>10V</source>
        <comment>Caption</comment>
        <extracomment>Range10Label</extracomment>
        <translation>10V</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <location filename="../MainForm.desc" line="11"/>
        <source>AT-ZQ12-DAQ Setup</source>
        <comment>Caption</comment>
        <extracomment>MainForm</extracomment>
        <translation>AT-ZQ12-DAQ Einrichtung</translation>
    </message>
</context>
<context>
    <name>TMenuItem</name>
    <message>
        <location filename="../MainForm.desc" line="406"/>
        <source>&amp;File</source>
        <comment>Caption</comment>
        <extracomment>File1</extracomment>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="408"/>
        <source>&amp;Exit</source>
        <comment>Caption</comment>
        <extracomment>Exit1</extracomment>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="413"/>
        <source>&amp;Help</source>
        <comment>Caption</comment>
        <extracomment>Help1</extracomment>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="415"/>
        <source>H&amp;ow to use this program</source>
        <comment>Caption</comment>
        <extracomment>HowToUse1</extracomment>
        <translation>&amp;Bedienung dieses Programms</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="419"/>
        <source>&amp;Technical Support</source>
        <comment>Caption</comment>
        <extracomment>TechnicalSupport1</extracomment>
        <translation>&amp;Technischer Support</translation>
    </message>
</context>
<context>
    <name>TRadioButton</name>
    <message>
        <location filename="../MainForm.desc" line="217"/>
        <source>Polled (cap removed)</source>
        <comment>Caption</comment>
        <extracomment>InterruptOffRadio</extracomment>
        <translation>Abfrage (Brücke entfernt)</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="222"/>
        <source>Interrupt (cap fitted)</source>
        <comment>Caption</comment>
        <extracomment>InterruptOnRadio</extracomment>
        <translation>Interrupt (Brücke gesteckt)</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="246"/>
        <source>High impedance (cap removed)</source>
        <comment>Caption</comment>
        <extracomment>TerminationOffRadio</extracomment>
        <translation>Hochohmig (Brücke entfernt)</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="251"/>
        <source>50 ohms (cap fitted)</source>
        <comment>Caption</comment>
        <extracomment>TerminationOnRadio</extracomment>
        <translation>50 Ohm (Brücke gesteckt)</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="290"/>
        <source>±5 V range</source>
        <comment>Caption</comment>
        <extracomment>Range5Radio</extracomment>
        <translation>Bereich ±5 V</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="295"/>
        <source>±10 V range</source>
        <comment>Caption</comment>
        <extracomment>Range10Radio</extracomment>
        <translation>Bereich ±10 V</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="322"/>
        <source>0: gain 1</source>
        <comment>Caption</comment>
        <extracomment>Gain1Radio</extracomment>
        <translation>0: Verstärkung 1</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="327"/>
        <source>1: gain 2</source>
        <comment>Caption</comment>
        <extracomment>Gain2Radio</extracomment>
        <translation>1: Verstärkung 2</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="332"/>
        <source>2: gain 5</source>
        <comment>Caption</comment>
        <extracomment>Gain5Radio</extracomment>
        <translation>2: Verstärkung 5</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="337"/>
        <source>3: gain 10</source>
        <comment>Caption</comment>
        <extracomment>Gain10Radio</extracomment>
        <translation>3: Verstärkung 10</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="342"/>
        <source>4: gain 20</source>
        <comment>Caption</comment>
        <extracomment>Gain20Radio</extracomment>
        <translation>4: Verstärkung 20</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="347"/>
        <source>5: gain 50</source>
        <comment>Caption</comment>
        <extracomment>Gain50Radio</extracomment>
        <translation>5: Verstärkung 50</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="352"/>
        <source>6: gain 100</source>
        <comment>Caption</comment>
        <extracomment>Gain100Radio</extracomment>
        <translation>6: Verstärkung 100</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="357"/>
        <source>7: gain 200</source>
        <comment>Caption</comment>
        <extracomment>Gain200Radio</extracomment>
        <translation>7: Verstärkung 200</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="362"/>
        <source>8: gain 500</source>
        <comment>Caption</comment>
        <extracomment>Gain500Radio</extracomment>
        <translation>8: Verstärkung 500</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="367"/>
        <source>9: gain 1000</source>
        <comment>Caption</comment>
        <extracomment>Gain1000Radio</extracomment>
        <translation>9: Verstärkung 1000</translation>
    </message>
</context>
<context>
    <name>TRadioPanel</name>
    <message>
        <location filename="../MainForm.desc" line="124"/>
        <source>SW1 sets the card&apos;s base address in the I/O space: switches 1 to 8 are address lines A4 to A11, and a switch ON gives a 0. Set the levers as the drawing shows, or type the address your software uses.</source>
        <comment>Lines</comment>
        <extracomment>AddressPanel</extracomment>
        <translation>SW1 stellt die Basisadresse der Karte im E/A-Bereich ein: Die Schalter 1 bis 8 sind die Adressleitungen A4 bis A11, ein Schalter auf EIN ergibt eine 0. Stellen Sie die Hebel wie in der Zeichnung, oder geben Sie die Adresse Ihrer Software ein.</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="202"/>
        <source>JP1 lets the card raise an interrupt at the end of each scan. Remove the cap when your software polls the card.</source>
        <comment>Lines</comment>
        <extracomment>InterruptPanel</extracomment>
        <translation>Mit JP1 löst die Karte am Ende jedes Durchlaufs einen Interrupt aus. Entfernen Sie die Brücke, wenn Ihre Software die Karte abfragt.</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="232"/>
        <source>JP2 ends the inputs in 50 ohms. Fit the cap only when a coaxial cable drives the inputs.</source>
        <comment>Lines</comment>
        <extracomment>TerminationPanel</extracomment>
        <translation>JP2 schließt die Eingänge mit 50 Ohm ab. Stecken Sie die Brücke nur, wenn ein Koaxialkabel die Eingänge speist.</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="262"/>
        <source>JP3 sets the input range of all eight channels: the cap on the pins under 5V gives ±5 V, on the pins under 10V ±10 V.</source>
        <comment>Lines</comment>
        <extracomment>RangePanel</extracomment>
        <translation>JP3 stellt den Eingangsbereich aller acht Kanäle ein: Die Brücke auf den Stiften unter 5V ergibt ±5 V, auf den Stiften unter 10V ±10 V.</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="306"/>
        <source>SW2 sets the gain of the input amplifier. Turn it with a small screwdriver until the arrow points at the number the drawing shows.</source>
        <comment>Lines</comment>
        <extracomment>GainPanel</extracomment>
        <translation>SW2 stellt die Verstärkung des Eingangsverstärkers ein. Drehen Sie ihn mit einem kleinen Schraubendreher, bis der Pfeil auf die Zahl der Zeichnung zeigt.</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="377"/>
        <source>Screw terminals of the eight analog inputs: CH0-CH3 on the upper block, CH4-CH7 on the lower, each block with its own ground.</source>
        <comment>Lines</comment>
        <extracomment>TerminalPanel</extracomment>
        <translation>Schraubklemmen der acht Analogeingänge: CH0-CH3 am oberen Block, CH4-CH7 am unteren, jeder Block mit eigener Masse.</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="388"/>
        <source>I/O connector on the card&apos;s bracket, a 37-pin D-sub: the same eight inputs for a shielded cable.</source>
        <comment>Lines</comment>
        <extracomment>ConnectorPanel</extracomment>
        <translation>E/A-Stecker am Slotblech der Karte, ein 37-poliger D-Sub: dieselben acht Eingänge für ein geschirmtes Kabel.</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="400"/>
        <source>VR1 trims the converter&apos;s full scale. It is set at the factory; turn it only with a calibrator on channel 0, as the card&apos;s manual describes.</source>
        <comment>Lines</comment>
        <extracomment>CalibrationPanel</extracomment>
        <translation>VR1 gleicht den Vollausschlag des Wandlers ab. Er ist ab Werk eingestellt; drehen Sie ihn nur mit einem Kalibrator an Kanal 0, wie es das Handbuch der Karte beschreibt.</translation>
    </message>
</context>
<context>
    <name>TRotarySwitch</name>
    <message>
        <location filename="../MainForm.desc" line="314"/>
        <source>Gain switch</source>
        <comment>AccessibleName</comment>
        <extracomment>GainSwitch</extracomment>
        <translation>Verstärkungsschalter</translation>
    </message>
</context>
<context>
    <name>TSetupSupporter</name>
    <message>
        <location filename="../MainForm.desc" line="425"/>
        <source>ORVEL</source>
        <comment>CompanyName</comment>
        <extracomment>SetSup</extracomment>
        <translation>ORVEL</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="426"/>
        <source>AT-ZQ12</source>
        <comment>CardNameA</comment>
        <extracomment>SetSup</extracomment>
        <translation>AT-ZQ12</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="427"/>
        <source>AT-ZQ12</source>
        <comment>CardNameB</comment>
        <extracomment>SetSup</extracomment>
        <translation>AT-ZQ12</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="428"/>
        <source>between 8 am and 5 pm Pacific Time at 1-800-555-0199</source>
        <comment>CallHow</comment>
        <extracomment>SetSup</extracomment>
        <translation>werktags von 8 bis 17 Uhr pazifischer Zeit unter +1-800-555-0199</translation>
    </message>
</context>
<context>
    <name>TThreeJumper</name>
    <message>
        <location filename="../MainForm.desc" line="270"/>
        <source>Range jumper</source>
        <comment>AccessibleName</comment>
        <extracomment>RangeJumper</extracomment>
        <translation>Bereichs-Jumper</translation>
    </message>
</context>
<context>
    <name>TTwoJumper</name>
    <message>
        <location filename="../MainForm.desc" line="210"/>
        <source>Interrupt jumper</source>
        <comment>AccessibleName</comment>
        <extracomment>InterruptJumper</extracomment>
        <translation>Interrupt-Jumper</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="240"/>
        <source>Termination jumper</source>
        <comment>AccessibleName</comment>
        <extracomment>TerminationJumper</extracomment>
        <translation>Abschluss-Jumper</translation>
    </message>
</context>
</TS>
