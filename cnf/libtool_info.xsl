<?xml version="1.0" encoding="UTF-8"?>
<!-- Library information: counts and shares by tool type and component
     class. Only the types the library holds get a row. Headings in French
     and English. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>

  <xsl:template match="/">
    <html>
      <head>
        <meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
        <title>Informations bibliothèque / Library information</title>
      </head>
      <body>
        <xsl:apply-templates select="ToolListe"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="ToolListe">
    <h1>Informations bibliothèque / Library information</h1>
    <table border="1" cellspacing="0" cellpadding="3">
      <tr><th align="left">Bibliothèque / Library</th><td><xsl:value-of select="General/Ident"/></td></tr>
      <tr><th align="left">Date / Date</th><td><xsl:value-of select="General/Date"/><xsl:text> </xsl:text><xsl:value-of select="General/Time"/></td></tr>
      <tr><th align="left">Outils coupants / Cutters</th><td align="right"><xsl:value-of select="General/NB_Tool"/></td></tr>
      <tr><th align="left">Outils coupants listés / Listed cutters</th><td align="right"><xsl:value-of select="General/NB_Tool_Ind"/></td></tr>
      <tr><th align="left">Composants / Components</th><td align="right"><xsl:value-of select="General/NB_Comp"/></td></tr>
      <tr><th align="left">Composants listés / Listed components</th><td align="right"><xsl:value-of select="General/NB_Comp_Ind"/></td></tr>
      <tr><th align="left">Assemblages / Assemblies</th><td align="right"><xsl:value-of select="General/NB_Assm"/></td></tr>
      <tr><th align="left">Répertoires / Folders</th><td align="right"><xsl:value-of select="General/NB_Folder"/></td></tr>
      <xsl:if test="Info/Pc_Tool_Used">
        <tr><th align="left">Outils utilisés en assemblage / Cutters used in assemblies</th><td align="right"><xsl:value-of select="Info/Pc_Tool_Used"/> %</td></tr>
      </xsl:if>
      <xsl:if test="Info/Pc_Comp_Used">
        <tr><th align="left">Composants utilisés en assemblage / Components used in assemblies</th><td align="right"><xsl:value-of select="Info/Pc_Comp_Used"/> %</td></tr>
      </xsl:if>
    </table>
    <xsl:apply-templates select="Info"/>
  </xsl:template>

  <xsl:template match="Info">
    <xsl:if test="Nb_Outil_1">
      <h2>Outils coupants par type / Cutters by type</h2>
      <p>Total : <xsl:value-of select="../General/NB_Tool"/></p>
      <table border="1" cellspacing="0" cellpadding="3">
        <tr><th>Type / Type</th><th>Nombre / Count</th><th>%</th></tr>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">SPHERECUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_1"/>
          <xsl:with-param name="pc" select="Pc_Outil_1"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">ENDCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_2"/>
          <xsl:with-param name="pc" select="Pc_Outil_2"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">CONECUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_3"/>
          <xsl:with-param name="pc" select="Pc_Outil_3"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">THREADCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_4"/>
          <xsl:with-param name="pc" select="Pc_Outil_4"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">CENTERCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_5"/>
          <xsl:with-param name="pc" select="Pc_Outil_5"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">SPOTCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_6"/>
          <xsl:with-param name="pc" select="Pc_Outil_6"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">TWISTCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_7"/>
          <xsl:with-param name="pc" select="Pc_Outil_7"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">BURRCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_8"/>
          <xsl:with-param name="pc" select="Pc_Outil_8"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">TAPCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_9"/>
          <xsl:with-param name="pc" select="Pc_Outil_9"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">REAMERCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_10"/>
          <xsl:with-param name="pc" select="Pc_Outil_10"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">BORINGCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_11"/>
          <xsl:with-param name="pc" select="Pc_Outil_11"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">SPECIALCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_12"/>
          <xsl:with-param name="pc" select="Pc_Outil_12"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">STEPCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_13"/>
          <xsl:with-param name="pc" select="Pc_Outil_13"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">SIDECUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_14"/>
          <xsl:with-param name="pc" select="Pc_Outil_14"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">3DCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_15"/>
          <xsl:with-param name="pc" select="Pc_Outil_15"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">TOUCHPROBE</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_16"/>
          <xsl:with-param name="pc" select="Pc_Outil_16"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">7PARAMETERCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_17"/>
          <xsl:with-param name="pc" select="Pc_Outil_17"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">10PARAMETERCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_18"/>
          <xsl:with-param name="pc" select="Pc_Outil_18"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">FREEFORMCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_19"/>
          <xsl:with-param name="pc" select="Pc_Outil_19"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">HIGHSPEEDCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_20"/>
          <xsl:with-param name="pc" select="Pc_Outil_20"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">COUNTERBORECUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_21"/>
          <xsl:with-param name="pc" select="Pc_Outil_21"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">FACEMILL</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_22"/>
          <xsl:with-param name="pc" select="Pc_Outil_22"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">FLATMILL</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_23"/>
          <xsl:with-param name="pc" select="Pc_Outil_23"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">INSERTDRILL</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_24"/>
          <xsl:with-param name="pc" select="Pc_Outil_24"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">GUNDRILL</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_25"/>
          <xsl:with-param name="pc" select="Pc_Outil_25"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">CONICBULLNOSECUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_26"/>
          <xsl:with-param name="pc" select="Pc_Outil_26"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">TSLOTCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_27"/>
          <xsl:with-param name="pc" select="Pc_Outil_27"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">REVDRILLCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_28"/>
          <xsl:with-param name="pc" select="Pc_Outil_28"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">DOVETAILCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_29"/>
          <xsl:with-param name="pc" select="Pc_Outil_29"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">BARRELCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_30"/>
          <xsl:with-param name="pc" select="Pc_Outil_30"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">PLUNGECUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_31"/>
          <xsl:with-param name="pc" select="Pc_Outil_31"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">ISOTURNING</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_32"/>
          <xsl:with-param name="pc" select="Pc_Outil_32"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">GROOVING</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_33"/>
          <xsl:with-param name="pc" select="Pc_Outil_33"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">PARTING</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_34"/>
          <xsl:with-param name="pc" select="Pc_Outil_34"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">THREADING</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_35"/>
          <xsl:with-param name="pc" select="Pc_Outil_35"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">PROFILEINSERT</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_36"/>
          <xsl:with-param name="pc" select="Pc_Outil_36"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">LASERBEAM</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_37"/>
          <xsl:with-param name="pc" select="Pc_Outil_37"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">LASERBEAM3D</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Outil_38"/>
          <xsl:with-param name="pc" select="Pc_Outil_38"/>
        </xsl:call-template>
      </table>
    </xsl:if>
    <xsl:if test="Nb_Comp_1">
      <h2>Composants par classe / Components by class</h2>
      <p>Total : <xsl:value-of select="../General/NB_Comp"/></p>
      <table border="1" cellspacing="0" cellpadding="3">
        <tr><th>Type / Type</th><th>Nombre / Count</th><th>%</th></tr>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">BASICHOLDER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Comp_1"/>
          <xsl:with-param name="pc" select="Pc_Comp_1"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">INTERHOLDER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Comp_2"/>
          <xsl:with-param name="pc" select="Pc_Comp_2"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">TOOLHOLDER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Comp_3"/>
          <xsl:with-param name="pc" select="Pc_Comp_3"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">3DCOMP</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Comp_4"/>
          <xsl:with-param name="pc" select="Pc_Comp_4"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">LATHEHOLDER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Comp_5"/>
          <xsl:with-param name="pc" select="Pc_Comp_5"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">SPINDLE</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Comp_6"/>
          <xsl:with-param name="pc" select="Pc_Comp_6"/>
        </xsl:call-template>
      </table>
    </xsl:if>
    <xsl:if test="Nb_Assm_1">
      <h2>Assemblages par type / Assemblies by type</h2>
      <p>Total : <xsl:value-of select="../General/NB_Assm"/></p>
      <table border="1" cellspacing="0" cellpadding="3">
        <tr><th>Type / Type</th><th>Nombre / Count</th><th>%</th></tr>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">SPHERECUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_1"/>
          <xsl:with-param name="pc" select="Pc_Assm_1"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">ENDCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_2"/>
          <xsl:with-param name="pc" select="Pc_Assm_2"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">CONECUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_3"/>
          <xsl:with-param name="pc" select="Pc_Assm_3"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">THREADCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_4"/>
          <xsl:with-param name="pc" select="Pc_Assm_4"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">CENTERCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_5"/>
          <xsl:with-param name="pc" select="Pc_Assm_5"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">SPOTCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_6"/>
          <xsl:with-param name="pc" select="Pc_Assm_6"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">TWISTCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_7"/>
          <xsl:with-param name="pc" select="Pc_Assm_7"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">BURRCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_8"/>
          <xsl:with-param name="pc" select="Pc_Assm_8"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">TAPCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_9"/>
          <xsl:with-param name="pc" select="Pc_Assm_9"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">REAMERCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_10"/>
          <xsl:with-param name="pc" select="Pc_Assm_10"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">BORINGCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_11"/>
          <xsl:with-param name="pc" select="Pc_Assm_11"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">SPECIALCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_12"/>
          <xsl:with-param name="pc" select="Pc_Assm_12"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">STEPCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_13"/>
          <xsl:with-param name="pc" select="Pc_Assm_13"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">SIDECUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_14"/>
          <xsl:with-param name="pc" select="Pc_Assm_14"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">3DCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_15"/>
          <xsl:with-param name="pc" select="Pc_Assm_15"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">TOUCHPROBE</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_16"/>
          <xsl:with-param name="pc" select="Pc_Assm_16"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">7PARAMETERCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_17"/>
          <xsl:with-param name="pc" select="Pc_Assm_17"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">10PARAMETERCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_18"/>
          <xsl:with-param name="pc" select="Pc_Assm_18"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">FREEFORMCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_19"/>
          <xsl:with-param name="pc" select="Pc_Assm_19"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">HIGHSPEEDCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_20"/>
          <xsl:with-param name="pc" select="Pc_Assm_20"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">COUNTERBORECUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_21"/>
          <xsl:with-param name="pc" select="Pc_Assm_21"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">FACEMILL</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_22"/>
          <xsl:with-param name="pc" select="Pc_Assm_22"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">FLATMILL</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_23"/>
          <xsl:with-param name="pc" select="Pc_Assm_23"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">INSERTDRILL</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_24"/>
          <xsl:with-param name="pc" select="Pc_Assm_24"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">GUNDRILL</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_25"/>
          <xsl:with-param name="pc" select="Pc_Assm_25"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">CONICBULLNOSECUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_26"/>
          <xsl:with-param name="pc" select="Pc_Assm_26"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">TSLOTCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_27"/>
          <xsl:with-param name="pc" select="Pc_Assm_27"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">REVDRILLCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_28"/>
          <xsl:with-param name="pc" select="Pc_Assm_28"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">DOVETAILCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_29"/>
          <xsl:with-param name="pc" select="Pc_Assm_29"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">BARRELCUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_30"/>
          <xsl:with-param name="pc" select="Pc_Assm_30"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">PLUNGECUTTER</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_31"/>
          <xsl:with-param name="pc" select="Pc_Assm_31"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">ISOTURNING</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_32"/>
          <xsl:with-param name="pc" select="Pc_Assm_32"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">GROOVING</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_33"/>
          <xsl:with-param name="pc" select="Pc_Assm_33"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">PARTING</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_34"/>
          <xsl:with-param name="pc" select="Pc_Assm_34"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">THREADING</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_35"/>
          <xsl:with-param name="pc" select="Pc_Assm_35"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">PROFILEINSERT</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_36"/>
          <xsl:with-param name="pc" select="Pc_Assm_36"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">LASERBEAM</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_37"/>
          <xsl:with-param name="pc" select="Pc_Assm_37"/>
        </xsl:call-template>
        <xsl:call-template name="ligne">
          <xsl:with-param name="nom">LASERBEAM3D</xsl:with-param>
          <xsl:with-param name="nb" select="Nb_Assm_38"/>
          <xsl:with-param name="pc" select="Pc_Assm_38"/>
        </xsl:call-template>
      </table>
    </xsl:if>
  </xsl:template>

  <xsl:template name="ligne">
    <xsl:param name="nom"/>
    <xsl:param name="nb"/>
    <xsl:param name="pc"/>
    <xsl:if test="number($nb) &gt; 0">
      <tr><td><xsl:value-of select="$nom"/></td><td align="right"><xsl:value-of select="$nb"/></td><td align="right"><xsl:value-of select="$pc"/></td></tr>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
