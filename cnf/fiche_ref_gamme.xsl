<?xml version="1.0" encoding="UTF-8"?>
<!-- Gamme sheet: the part, its stock and its CAM files, then each phase with
     its operations, their tools and cutting data in one table.
     Headings in French and English. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>

  <xsl:template match="/">
    <html>
      <head>
        <meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
        <title>
          <xsl:text>Gamme / Machining sequence</xsl:text>
          <xsl:if test="string(Gamme/General/Part) != ''">
            <xsl:text> - </xsl:text><xsl:value-of select="Gamme/General/Part"/>
          </xsl:if>
        </title>
        <style type="text/css">
          body { font-family: Arial, Helvetica, sans-serif; font-size: 10pt; }
          h1 { font-size: 16pt; }
          h2 { font-size: 12pt; margin-top: 18px; }
          table { border-collapse: collapse; }
          th, td { border: 1px solid #808080; padding: 2px 5px; }
          th { background-color: #E0E0E0; }
          td.n { text-align: right; }
          table.entete th { text-align: left; }
          table.operations th, table.operations td { white-space: nowrap; }
          pre { font-family: inherit; margin: 0; }
        </style>
      </head>
      <body>
        <xsl:apply-templates select="Gamme"/>
        <xsl:if test="not(Gamme)">
          <p>Aucune gamme / No machining sequence</p>
        </xsl:if>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="Gamme">
    <h1>
      <xsl:text>Gamme / Machining sequence : </xsl:text>
      <xsl:value-of select="General/Part"/>
    </h1>
    <xsl:apply-templates select="General"/>
    <!-- Operations written before any phase. -->
    <xsl:if test="Operation">
      <h2>Opérations hors phase / Operations outside a phase</h2>
      <xsl:call-template name="operations">
        <xsl:with-param name="liste" select="Operation"/>
      </xsl:call-template>
    </xsl:if>
    <xsl:if test="not(Phase) and not(Operation)">
      <p>Aucune phase / No phase</p>
    </xsl:if>
    <xsl:apply-templates select="Phase"/>
  </xsl:template>

  <xsl:template match="General">
    <table class="entete">
      <tr>
        <th>Pièce / Part</th><td><xsl:value-of select="Part"/></td>
        <th>Client / Customer</th><td><xsl:value-of select="Customer"/></td>
      </tr>
      <tr>
        <th>Réf. projet / Job</th><td><xsl:value-of select="JobId"/></td>
        <th>Typologie / Typology</th><td><xsl:value-of select="Typologie"/></td>
      </tr>
      <tr>
        <th>Matière / Material</th><td><xsl:value-of select="Material"/></td>
        <th>État, dureté / State, hardness</th>
        <td>
          <xsl:value-of select="MaterialState"/>
          <xsl:if test="string(MaterialState) != '' and string(Hardness) != ''"><xsl:text> - </xsl:text></xsl:if>
          <xsl:value-of select="Hardness"/>
        </td>
      </tr>
      <tr>
        <th>Brut / Stock (X x Y x Z mm)</th>
        <td>
          <xsl:value-of select="BlockX"/><xsl:text> x </xsl:text>
          <xsl:value-of select="BlockY"/><xsl:text> x </xsl:text>
          <xsl:value-of select="BlockZ"/>
        </td>
        <th>Prof. maxi, rayon mini / Max depth, min radius (mm)</th>
        <td><xsl:value-of select="MaxiDepth"/><xsl:text> / </xsl:text><xsl:value-of select="MinimalRadius"/></td>
      </tr>
      <tr>
        <th>Réalisé par / Programmer</th><td><xsl:value-of select="Programmer"/></td>
        <th>Créée, modifiée / Created, modified</th>
        <td><xsl:value-of select="CreationDate"/><xsl:text> / </xsl:text><xsl:value-of select="ModificationDate"/></td>
      </tr>
      <tr>
        <th>Modèle pièce / Part model</th><td><xsl:value-of select="CADPart"/></td>
        <th>Modèle brut / Stock model</th><td><xsl:value-of select="BlockPart"/></td>
      </tr>
      <tr>
        <th>Projet FAO / CAM project</th><td><xsl:value-of select="CAMProject"/></td>
        <th>Modèle FAO / CAM template</th><td><xsl:value-of select="Template"/></td>
      </tr>
      <xsl:if test="string(Comment) != ''">
        <tr>
          <th>Commentaire / Comment</th>
          <td colspan="3"><pre><xsl:value-of select="Comment"/></pre></td>
        </tr>
      </xsl:if>
      <tr>
        <th>Version</th><td colspan="3"><xsl:value-of select="Version"/></td>
      </tr>
    </table>
  </xsl:template>

  <xsl:template match="Phase">
    <h2>
      <xsl:text>Phase </xsl:text><xsl:value-of select="Id"/>
      <xsl:if test="string(Name) != ''"><xsl:text> : </xsl:text><xsl:value-of select="Name"/></xsl:if>
      <xsl:if test="string(Machine) != ''">
        <xsl:text> - Machine : </xsl:text><xsl:value-of select="Machine"/>
      </xsl:if>
    </h2>
    <xsl:choose>
      <xsl:when test="Operation">
        <xsl:call-template name="operations">
          <xsl:with-param name="liste" select="Operation"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <p>Aucune opération / No operation</p>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="operations">
    <xsl:param name="liste"/>
    <!-- Cells keep their line: a narrow window scrolls the table rather
         than squeeze every column to a word per line. -->
    <table class="operations">
      <tr>
        <th>N°</th>
        <th>Nom / Name</th>
        <th>Stratégie / Strategy</th>
        <th>Fonction FAO / CAM function</th>
        <th>Outil / Tool</th>
        <th>Type</th>
        <th>D</th>
        <th>R</th>
        <th>Z</th>
        <th>Série / Series</th>
        <th>Tol.</th>
        <th>Surép. / Stock</th>
        <th>Ap</th>
        <th>Ae</th>
        <th>Vc</th>
        <th>fz</th>
        <th>N</th>
        <th>Vf</th>
        <th>Vp</th>
        <th>Sortie / Gauge L.</th>
        <th>Lg coupe / Cut L.</th>
        <th>Arrosage / Coolant</th>
        <th>Calque / Layer</th>
        <th>Contour / Boundary</th>
        <th>Commentaire / Comment</th>
      </tr>
      <xsl:for-each select="$liste">
        <tr>
          <td class="n"><xsl:value-of select="Id"/></td>
          <td><xsl:value-of select="Name"/></td>
          <td><xsl:value-of select="Strategy"/></td>
          <td><xsl:value-of select="CamFunction"/></td>
          <td><xsl:value-of select="Tool"/></td>
          <td><xsl:value-of select="Geometry"/></td>
          <td class="n"><xsl:value-of select="Diameter"/></td>
          <td class="n"><xsl:value-of select="CornerRadius"/></td>
          <td class="n"><xsl:value-of select="Teeth"/></td>
          <td><xsl:value-of select="Serial"/></td>
          <td class="n"><xsl:value-of select="Tol"/></td>
          <td class="n"><xsl:value-of select="Thickness"/></td>
          <td class="n"><xsl:value-of select="Ap"/></td>
          <td class="n"><xsl:value-of select="Ae"/></td>
          <td class="n"><xsl:value-of select="Vc"/></td>
          <td class="n"><xsl:value-of select="fz"/></td>
          <td class="n"><xsl:value-of select="N"/></td>
          <td class="n"><xsl:value-of select="Vf"/></td>
          <td class="n"><xsl:value-of select="Vp"/></td>
          <td class="n"><xsl:value-of select="OutputLength"/></td>
          <td class="n"><xsl:value-of select="CutLength"/></td>
          <td><xsl:value-of select="Lubrification"/></td>
          <td><xsl:value-of select="Layer"/></td>
          <td>
            <xsl:value-of select="Boundary"/>
            <xsl:if test="string(BoundaryType) != ''">
              <xsl:text> (</xsl:text><xsl:value-of select="BoundaryType"/><xsl:text>)</xsl:text>
            </xsl:if>
          </td>
          <td><xsl:value-of select="Comment"/></td>
        </tr>
      </xsl:for-each>
    </table>
  </xsl:template>
</xsl:stylesheet>
