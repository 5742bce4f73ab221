<?xml version="1.0" encoding="UTF-8"?>
<!-- Tool sheets: library, assembly and magazine documentation, and the
     library file itself. Shows each component, cutter and assembly with its
     picture and main dimensions. Headings in French and English. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>

  <xsl:template match="/">
    <html>
      <head>
        <meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
        <title>Fiches outils / Tool sheets</title>
      </head>
      <body>
        <xsl:apply-templates select="ToolListe"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="ToolListe">
    <h1>Fiches outils / Tool sheets</h1>
    <xsl:apply-templates select="General"/>
    <xsl:if test="Holder">
      <h2>Composants / Components</h2>
      <xsl:apply-templates select="Holder"/>
    </xsl:if>
    <xsl:if test="Cutter">
      <h2>Outils coupants / Cutters</h2>
      <xsl:apply-templates select="Cutter"/>
    </xsl:if>
    <xsl:if test="Tool">
      <h2>Assemblages / Assemblies</h2>
      <xsl:apply-templates select="Tool"/>
    </xsl:if>
  </xsl:template>

  <xsl:template match="General">
    <table border="1" cellspacing="0" cellpadding="3">
      <tr><th align="left">Bibliothèque / Library</th><td><xsl:value-of select="Ident"/></td></tr>
      <tr><th align="left">Version</th><td><xsl:value-of select="Version"/></td></tr>
      <tr><th align="left">Date / Date</th><td><xsl:value-of select="Date"/><xsl:text> </xsl:text><xsl:value-of select="Time"/></td></tr>
      <xsl:if test="NB_Comp_Ind">
        <tr><th align="left">Composants / Components</th><td><xsl:value-of select="NB_Comp_Ind"/></td></tr>
        <tr><th align="left">Outils coupants / Cutters</th><td><xsl:value-of select="NB_Tool_Ind"/></td></tr>
        <tr><th align="left">Assemblages / Assemblies</th><td><xsl:value-of select="NB_Assm"/></td></tr>
        <tr><th align="left">Répertoires / Folders</th><td><xsl:value-of select="NB_Folder"/></td></tr>
      </xsl:if>
    </table>
  </xsl:template>

  <!-- The picture cell of an element, when the document names one. -->
  <xsl:template name="image">
    <td valign="top" width="260">
      <xsl:if test="Image">
        <img src="{Image}" width="240" alt="{Ident}"/>
      </xsl:if>
    </td>
  </xsl:template>

  <!-- One line of the property table, only for a value the element has. -->
  <xsl:template name="ligne">
    <xsl:param name="titre"/>
    <xsl:param name="valeur"/>
    <xsl:if test="string($valeur) != ''">
      <tr><th align="left"><xsl:value-of select="$titre"/></th><td><xsl:call-template name="texte"><xsl:with-param name="t" select="string($valeur)"/></xsl:call-template></td></tr>
    </xsl:if>
  </xsl:template>

  <!-- Remarks keep their line breaks, written "\n" in the files. -->
  <xsl:template name="texte">
    <xsl:param name="t"/>
    <xsl:choose>
      <xsl:when test="contains($t, '\n')">
        <xsl:value-of select="substring-before($t, '\n')"/><br/>
        <xsl:call-template name="texte"><xsl:with-param name="t" select="substring-after($t, '\n')"/></xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$t"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="Holder">
    <h3><xsl:value-of select="Ident"/></h3>
    <table border="0" cellspacing="0" cellpadding="2">
      <tr>
        <xsl:call-template name="image"/>
        <td valign="top">
          <table border="1" cellspacing="0" cellpadding="3">
            <xsl:call-template name="ligne"><xsl:with-param name="titre">Type / Type</xsl:with-param><xsl:with-param name="valeur" select="Type"/></xsl:call-template>
            <xsl:call-template name="ligne"><xsl:with-param name="titre">Référence / Reference</xsl:with-param><xsl:with-param name="valeur" select="IDN"/></xsl:call-template>
            <xsl:call-template name="ligne"><xsl:with-param name="titre">Fabricant / Manufacturer</xsl:with-param><xsl:with-param name="valeur" select="Fabricant"/></xsl:call-template>
            <xsl:call-template name="ligne"><xsl:with-param name="titre">Unité / Unit</xsl:with-param><xsl:with-param name="valeur" select="Unit"/></xsl:call-template>
            <xsl:call-template name="ligne"><xsl:with-param name="titre">Longueur / Length</xsl:with-param><xsl:with-param name="valeur" select="Length"/></xsl:call-template>
            <xsl:call-template name="ligne"><xsl:with-param name="titre">Connexion haute / Upper connection</xsl:with-param><xsl:with-param name="valeur" select="CpUpName"/></xsl:call-template>
            <xsl:call-template name="ligne"><xsl:with-param name="titre">Connexion basse / Lower connection</xsl:with-param><xsl:with-param name="valeur" select="CpDnName"/></xsl:call-template>
            <xsl:call-template name="ligne"><xsl:with-param name="titre">Répertoire / Folder</xsl:with-param><xsl:with-param name="valeur" select="OrigineFolder"/></xsl:call-template>
            <xsl:call-template name="ligne"><xsl:with-param name="titre">Remarque / Remark</xsl:with-param><xsl:with-param name="valeur" select="Remark"/></xsl:call-template>
          </table>
        </td>
      </tr>
    </table>
  </xsl:template>

  <xsl:template match="Cutter">
    <h3><xsl:value-of select="Ident"/></h3>
    <table border="0" cellspacing="0" cellpadding="2">
      <tr>
        <xsl:call-template name="image"/>
        <td valign="top">
          <xsl:call-template name="proprietes-outil"/>
        </td>
      </tr>
    </table>
    <xsl:call-template name="parametres"/>
  </xsl:template>

  <xsl:template name="proprietes-outil">
    <table border="1" cellspacing="0" cellpadding="3">
      <xsl:call-template name="ligne"><xsl:with-param name="titre">Type / Type</xsl:with-param><xsl:with-param name="valeur" select="Type"/></xsl:call-template>
      <xsl:call-template name="ligne"><xsl:with-param name="titre">Référence / Reference</xsl:with-param><xsl:with-param name="valeur" select="IDN"/></xsl:call-template>
      <xsl:call-template name="ligne"><xsl:with-param name="titre">Unité / Unit</xsl:with-param><xsl:with-param name="valeur" select="Unit"/></xsl:call-template>
      <xsl:call-template name="ligne"><xsl:with-param name="titre">Diamètre / Diameter</xsl:with-param><xsl:with-param name="valeur" select="Diameter"/></xsl:call-template>
      <xsl:call-template name="ligne"><xsl:with-param name="titre">Rayon de coin / Corner radius</xsl:with-param><xsl:with-param name="valeur" select="CornerRad"/></xsl:call-template>
      <xsl:call-template name="ligne"><xsl:with-param name="titre">Longueur de coupe / Cutting length</xsl:with-param><xsl:with-param name="valeur" select="CutEdgeLen"/></xsl:call-template>
      <xsl:call-template name="ligne"><xsl:with-param name="titre">Longueur utile / Useable length</xsl:with-param><xsl:with-param name="valeur" select="UseableLen"/></xsl:call-template>
      <xsl:call-template name="ligne"><xsl:with-param name="titre">Longueur totale / Overall length</xsl:with-param><xsl:with-param name="valeur" select="TotalLen"/></xsl:call-template>
      <xsl:call-template name="ligne"><xsl:with-param name="titre">Diamètre queue / Shank diameter</xsl:with-param><xsl:with-param name="valeur" select="ShankDiam"/></xsl:call-template>
      <xsl:call-template name="ligne"><xsl:with-param name="titre">Nombre de dents / Flutes</xsl:with-param><xsl:with-param name="valeur" select="EdgeNr"/></xsl:call-template>
      <xsl:call-template name="ligne"><xsl:with-param name="titre">Sens de rotation / Rotation</xsl:with-param><xsl:with-param name="valeur" select="RotDir"/></xsl:call-template>
      <xsl:call-template name="ligne"><xsl:with-param name="titre">Répertoire / Folder</xsl:with-param><xsl:with-param name="valeur" select="OrigineFolder"/></xsl:call-template>
      <xsl:call-template name="ligne"><xsl:with-param name="titre">Remarque / Remark</xsl:with-param><xsl:with-param name="valeur" select="Remark"/></xsl:call-template>
    </table>
  </xsl:template>

  <!-- The cutting-parameter sets of the current element. -->
  <xsl:template name="parametres">
    <xsl:if test="Param">
      <table border="1" cellspacing="0" cellpadding="3">
        <tr>
          <th>Matière outil / Tool material</th><th>Matière / Work material</th><th>Groupe / Group</th>
          <th>Vc</th><th>Fz</th><th>S</th><th>F</th><th>Commentaire / Comment</th>
        </tr>
        <xsl:for-each select="Param">
          <tr>
            <td><xsl:value-of select="ToolMat"/></td><td><xsl:value-of select="WorkMat"/></td><td><xsl:value-of select="WorkGroup"/></td>
            <td align="right"><xsl:value-of select="Vc"/></td><td align="right"><xsl:value-of select="Fz"/></td>
            <td align="right"><xsl:value-of select="S"/></td><td align="right"><xsl:value-of select="F1"/></td>
            <td><xsl:call-template name="texte"><xsl:with-param name="t" select="string(Comment)"/></xsl:call-template></td>
          </tr>
        </xsl:for-each>
      </table>
    </xsl:if>
  </xsl:template>

  <xsl:template match="Tool">
    <h3>
      <xsl:if test="Number and Number != '0'">T<xsl:value-of select="Number"/><xsl:text> </xsl:text></xsl:if>
      <xsl:value-of select="Ident"/>
    </h3>
    <table border="0" cellspacing="0" cellpadding="2">
      <tr>
        <xsl:call-template name="image"/>
        <td valign="top">
          <table border="1" cellspacing="0" cellpadding="3">
            <xsl:call-template name="ligne"><xsl:with-param name="titre">Magasin / Magazine</xsl:with-param><xsl:with-param name="valeur" select="ToolMagazine"/></xsl:call-template>
            <xsl:call-template name="ligne"><xsl:with-param name="titre">Référence / Reference</xsl:with-param><xsl:with-param name="valeur" select="IDN"/></xsl:call-template>
            <xsl:call-template name="ligne"><xsl:with-param name="titre">Unité / Unit</xsl:with-param><xsl:with-param name="valeur" select="Unit"/></xsl:call-template>
            <xsl:call-template name="ligne"><xsl:with-param name="titre">Longueur / Length</xsl:with-param><xsl:with-param name="valeur" select="Length"/></xsl:call-template>
            <xsl:call-template name="ligne"><xsl:with-param name="titre">Longueur utile / Useable length</xsl:with-param><xsl:with-param name="valeur" select="UseableLen"/></xsl:call-template>
            <xsl:call-template name="ligne"><xsl:with-param name="titre">Longueur porte-outil / Holder length</xsl:with-param><xsl:with-param name="valeur" select="LengthToolHolder"/></xsl:call-template>
            <xsl:call-template name="ligne"><xsl:with-param name="titre">Longueur de réglage / Setting length</xsl:with-param><xsl:with-param name="valeur" select="SettingLen"/></xsl:call-template>
            <xsl:call-template name="ligne"><xsl:with-param name="titre">Outil coupant / Cutter</xsl:with-param><xsl:with-param name="valeur" select="Cutter/Ident"/></xsl:call-template>
            <xsl:call-template name="ligne"><xsl:with-param name="titre">Diamètre / Diameter</xsl:with-param><xsl:with-param name="valeur" select="Cutter/Diameter"/></xsl:call-template>
            <xsl:if test="Holder">
              <tr>
                <th align="left">Composants / Components</th>
                <td><xsl:for-each select="Holder"><xsl:value-of select="Ident"/><xsl:if test="position() != last()"><br/></xsl:if></xsl:for-each></td>
              </tr>
            </xsl:if>
            <xsl:call-template name="ligne"><xsl:with-param name="titre">Répertoire / Folder</xsl:with-param><xsl:with-param name="valeur" select="OrigineFolder"/></xsl:call-template>
            <xsl:call-template name="ligne"><xsl:with-param name="titre">Remarque / Remark</xsl:with-param><xsl:with-param name="valeur" select="Remark"/></xsl:call-template>
          </table>
        </td>
      </tr>
    </table>
    <xsl:call-template name="parametres"/>
    <hr/>
  </xsl:template>
</xsl:stylesheet>
