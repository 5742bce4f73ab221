<?xml version="1.0" encoding="UTF-8"?>
<!-- Cutting-parameter sheet: the parameter sets of cutters and assemblies.
     Headings in French and English. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>

  <xsl:template match="/">
    <html>
      <head>
        <meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
        <title>Conditions de coupe / Cutting data</title>
      </head>
      <body>
        <xsl:apply-templates select="ToolListe"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="ToolListe">
    <h1>Conditions de coupe / Cutting data</h1>
    <p>
      <xsl:value-of select="General/Ident"/><xsl:text> - </xsl:text>
      <xsl:value-of select="General/Date"/><xsl:text> </xsl:text><xsl:value-of select="General/Time"/>
    </p>
    <xsl:if test="not(Cutter) and not(Tool)">
      <p>Aucun outil / No tool</p>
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

  <xsl:template match="Cutter">
    <h3><xsl:value-of select="Ident"/></h3>
    <table border="1" cellspacing="0" cellpadding="3">
      <tr>
        <th>Type / Type</th><th>Diamètre / Diameter</th><th>Dents / Flutes</th>
        <th>Rotation / Rotation</th><th>Unité / Unit</th>
      </tr>
      <tr>
        <td><xsl:value-of select="Type"/></td><td align="right"><xsl:value-of select="Diameter"/></td>
        <td align="right"><xsl:value-of select="EdgeNr"/></td><td><xsl:value-of select="RotDir"/></td>
        <td><xsl:value-of select="Unit"/></td>
      </tr>
    </table>
    <xsl:call-template name="remarque"/>
    <xsl:call-template name="parametres"/>
  </xsl:template>

  <xsl:template match="Tool">
    <h3>
      <xsl:if test="Number and Number != '0'">T<xsl:value-of select="Number"/><xsl:text> </xsl:text></xsl:if>
      <xsl:value-of select="Ident"/>
    </h3>
    <xsl:call-template name="remarque"/>
    <xsl:call-template name="parametres"/>
    <div style="margin-left: 24px">
      <xsl:apply-templates select="Cutter"/>
    </div>
    <hr/>
  </xsl:template>

  <xsl:template name="remarque">
    <xsl:if test="string(Remark) != ''">
      <p><i><xsl:value-of select="Remark"/></i></p>
    </xsl:if>
  </xsl:template>

  <xsl:template name="parametres">
    <xsl:choose>
      <xsl:when test="Param">
        <table border="1" cellspacing="0" cellpadding="3">
          <tr>
            <th>Matière outil / Tool material</th><th>Matière / Work material</th><th>Groupe / Group</th>
            <th>Usage / Use</th><th>Vc</th><th>Fz</th><th>S</th><th>F</th><th>Ap</th><th>Ae</th>
            <th>Commentaire / Comment</th>
          </tr>
          <xsl:for-each select="Param">
            <tr>
              <td><xsl:value-of select="ToolMat"/></td><td><xsl:value-of select="WorkMat"/></td>
              <td><xsl:value-of select="WorkGroup"/></td><td align="right"><xsl:value-of select="TypeOfUse"/></td>
              <td align="right"><xsl:value-of select="Vc"/></td><td align="right"><xsl:value-of select="Fz"/></td>
              <td align="right"><xsl:value-of select="S"/></td><td align="right"><xsl:value-of select="F1"/></td>
              <td align="right"><xsl:value-of select="AP"/></td><td align="right"><xsl:value-of select="AE"/></td>
              <td><xsl:value-of select="Comment"/></td>
            </tr>
          </xsl:for-each>
        </table>
      </xsl:when>
      <xsl:otherwise>
        <p>Pas de conditions de coupe / No cutting data</p>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
