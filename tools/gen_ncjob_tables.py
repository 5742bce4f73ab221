#!/usr/bin/env python3
"""Generates src/gammes/lecture_ncjob_tables.cpp, the data tables of the Tebis
NC-job reader, from the lists below (written as the format's vocabulary is
documented for this program). Run it from the repository's root after
changing a list:

    python3 tools/gen_ncjob_tables.py

The script checks every list against the count written beside it, that each
row of the Ap/Ae table has exactly one rule and that no key is listed twice,
and refuses to write anything otherwise.
"""

import re
import sys
from pathlib import Path

# The Ap/Ae table: per CAM function, each row's strategy and sub-strategy
# numbers and its description (kept exactly as written, typos included:
# operators know the operations by these names).
DESCRIPTIONS = r"""
- `R3AXPLAN`: 1.0 "R3AXPLAN Axe parallèle"; 17.0 "R3AXPLAN Contour parallèle"; 18.0 "R3AXPLAN Concentrique"; 34.0 "R3AXPLAN Adaptatif".
- `M3AXCURV`: 6.0 "M3AXCURV Centrale"; 7.0 "M3AXCURV En contact"; 8.0 "M3AXCURV Latéral".
- `M3AXFILL`: 0.0 "M3AXFILL Longitudinale".
- `M3AXSURF`: 1.0 "M3AXSURF Parallèle aux axes"; 33.0 "M3AXSURF Courbe synchrone"; 21.0 "M3AXSURF ZVariable"; 19.0 "M3AXSURF Equidistant"; 2.0 "M3AXSURF Courbe parallèle"; 3.0 "M3AXSURF Normal Courbe"; 5.0 "M3AXSURF ZConstant"; 20.0 "M3AXSURF Isoparamètre".
- `R3AXCURV`: 0.0 "R3AXCURV Longitudinal".
- `R3AXFILL`: 2.0 "R3AXFILL Longitudinal"; 3.0 "R3AXFILL Transversal"; 28.0 "R3AXFILL Centre"; 29.0 "R3AXFILL Passes multiples".
- `R3AXSURF`: 1.0 "R3AXSURF Axe parallèle"; 2.0 "R3AXSURF Contour Parallèle"; 5.0 "R3AXSURF ZConstant"; 19.0 "R3AXSURF Equidistant".
- `R3AXCORN`: 0.0 "R3AXCORN Coins de valise".
- `M3AXSLOT`: 30.0 "M3AXSLOT Courbe dessus"; 31.0 "M3AXSLOT Courbe et profondeur"; 32.0 "M3AXSLOT Courbe dessus dessous et profondeur".
- `M3AXSET`: 0.0 "M3AXSET".
- `M2AXCENT`: 10.117 "M2AXCENT".
- `M2AXHOLE`: 115.25 "M2AXHOLE Hélicoïdale en tirant"; 115.26 "M2AXHOLE Spirale en tirant"; 113.117 "M2AXHOLE En tirant"; 112.25 "M2AXHOLE Hélicöidale"; 112.26 "M2AXHOLE Spirale"; 10.117 "M2AXHOLE Perçage"; 10.23 "M2AXHOLE Brise copeaux"; 10.24 "M2AXHOLE Débourrage".
- `M2AXSINK`: 113.117 "M2AXSINK Lamage en tirant"; 10.117 "M2AXSINK Lamage".
- `M2AXFIT`: 111.117 "M2AXFIT Vertical"; 114.117 "M2AXFIT En tirant"; 10.117 "M2AXFIT Standard".
- `M2AXTAP`: 112.117 "M2AXTAP Filetage"; 10.117 "M2AXTAP Taraudage"; 10.23 "M2AXTAP Taraudage brise-copeaux".
- `M2AXDEEP`: 10.117 "M2AXDEEP Perçage profond".
- `M2AXUSER`: 40.117 "M2AXUSER".
- `M2AXCIRC`: 12.17 "M2AXCIRC Ebauche Contour parallèle"; 12.26 "M2AXCIRC Ebauche Spirale"; 12.25 "M2AXCIRC Ebauche Hélicoïdale"; 13.5 "M2AXCIRC Finition Flanc ZConstant"; 13.25 "M2AXCIRC Finition Flanc Hélice"; 14.17 "M2AXCIRC Finition Fond Contour parallèle"; 14.26 "M2AXCIRC Finition Fond Spirale"; 15.17 "M2AXCIRC Chanfrein Contour parallèle"; 15.26 "M2AXCIRC Chanfrein Spirale".
- `M2AXSET`: 0.0 "M2AXSET".
- `M2AXFEATR`: 0.0 "M2AXFEATR".
- `M2AXFEATE`: 0.0 "M2AXFEATE".
- `M2AXCONT`: 13.21 "M2AXCONT Finition Flanc ZVariable"; 13.5 "M2AXCONT Finition Flanc ZConstant"; 12.5 "M2AXCONT Ebauche ZConstant"; 12.21 "M2AXCONT Ebauche  ZVariable"; 15.5 "M2AXCONT Chanfrein ZConstant"; 12.34 "M2AXCONT Ebauche contour adaptatif".
- `M2AXSLOT`: 12.17 "M2AXSLOT Ebauche Contour parallèle"; 12.26 "M2AXSLOT Ebauche Spirale"; 12.25 "M2AXSLOT Ebauche Héliccoïdale"; 13.5 "M2AXSLOT Finition flanc ZConstant"; 13.25 "M2AXSLOT Finition flanc Hélicoïdale"; 14.17 "M2AXSLOT Finition flanc Contour parallèle"; 14.26 "M2AXSLOT Finition Fond Spirale"; 15.17 "M2AXSLOT Chanfrein Contour parallèle"; 15.26 "M2AXSLOT Chanfrein Spirale".
- `M2AXRECT`: 12.17 "M2AXRECT Ebauche Contour parallèle"; 12.26 "M2AXRECT Ebauche Spirale"; 12.25 "M2AXRECT Ebauche Hélicoïdale"; 13.5 "M2AXRECT Finition Flanc ZConstant"; 13.25 "M2AXRECT Finition Flanc Hélicoïdale"; 14.17 "M2AXRECT Finition Fond Contour parallèle"; 14.26 "M2AXRECT Finition Fond Spirale"; 15.17 "M2AXRECT Chanfrein Contour parallèle"; 15.26 "M2AXRECT chanfrein Spirale".
- `M2AXCURV`: 14.6 "M2AXCURV centrale".
- `M2AXPLAN`: 12.16 "M2AXPLAN Ebauche Axe prallèle ' MPlan Ebauche Axe prallèle ap ae"; 12.18 "M2AXPLAN Ebauche Concentrique"; 12.17 "M2AXPLAN Ebauche Contour parallèle"; 13.5 "M2AXPLAN Finition Flanc ZConstant"; 14.16 "M2AXPLAN Finition Fond Axe parallèle"; 14.18 "M2AXPLAN Finition Fond Concentrique"; 14.17 "M2AXPLAN Finition Fond Contour parallèle"; 12.34 "M2AXPLAN_12 Finition surface plane".
- `M2AXVERT`: 12.116 "M2AXVERT Ebauche Axe parallèle"; 27.116 "M2AXVERT Finition Axe parallèle".
- `M2AXMANU`: 12.11 "M2AXMANU Ebauche".
- `M2AXPOCK`: 12.17 "M2AXPOCK Ebauche Contour parallèle"; 12.18 "M2AXPOCK Ebauche Concentrique"; 12.16 "M2AXPOCK Ebauche Axe Parallèle".
- `M5AXSURF`: 1.0 "M5AXSURF Axe parallèle"; 2.0 "M5AXSURF Courbe parallèle"; 3.0 "M5AXSURF Courbe normal"; 4.0 "M5AXSURF  Isoparamétrique".
- `M5AXFACE`: 1.0 "M5AXFACE Axe parallèle"; 2.0 "M5AXFACE Courbe parallèle"; 3.0 "M5AXFACE Courbe normal"; 4.0 "M5AXFACE Isoparamétrique".
- `M5AXSIDE`: 1.0 "M5AXSIDE Axe parallèle"; 2.0 "M5AXSIDE Courbe parallèle"; 3.0 "M5AXSIDE Courbe normal"; 4.0 "M5AXSIDE Isoparamètre".
- `M5AXCONT`: 1.0 "M5AXCONT Une seule passe"; 2.0 "M5AXCONT Plusieurs passes".
- `M5AXCURV`: 6.0 "M5AXCURV Centrale"; 7.0 "M5AXCURV En contact"; 8.0 "M5AXCURV Latéral"; 9.0 "M5AXCURV Frontale".
- `M5AXENGRAVE`: 6.0 "M5AXENGRAVE Centrale".
- `MLATHEHOLE`: 10.117 "MLATHEHOLE Perçage".
- `MLATHECONT`: 16.0 "MLATHECONT Dressage/Chariotage"; 17.0 "MLATHECONT Arc Contour parallel"; 7.0 "MLATHECONT Finition Arc".
- `MLATHEPLNG`: 16.0 "MLATHEPLNG Usinage gorge".
- `M5AXPOCKET`: 34.0 "M5AXPOCKET Ebauche poche adaptatif"; 17.0 "M5AXPOCKET Ebauche Poche 5Ax coin".
- `M5AXROUGH`: 34.0 "M5AXROUGH Ebauche 5Ax adaptatif".
- `M5AXRADIAL`: 17.0 "M5AXRADIAL Ebauche 5Ax roulant".
"""

# Which step values each row sets, with the number of rows of each rule.
RULES = r"""
- `Ap` = stepz and `Ae` = step (40): R3AXPLAN_1.0, R3AXPLAN_17.0, R3AXPLAN_18.0, R3AXPLAN_34.0, R3AXFILL_2.0, R3AXFILL_3.0, R3AXFILL_29.0, R3AXCORN_0.0, M2AXHOLE_115.26, M2AXHOLE_112.26, M2AXCIRC_12.17, M2AXCIRC_12.26, M2AXCIRC_12.25, M2AXCONT_13.21, M2AXCONT_13.5, M2AXCONT_12.5, M2AXCONT_12.21, M2AXCONT_15.5, M2AXSLOT_12.17, M2AXSLOT_12.26, M2AXSLOT_12.25, M2AXRECT_12.17, M2AXRECT_12.26, M2AXRECT_12.25, M2AXPLAN_12.16, M2AXPLAN_12.18, M2AXPLAN_12.17, M2AXPLAN_13.5, M2AXVERT_12.116, M2AXVERT_27.116, M2AXMANU_12.11, M2AXPOCK_12.17, M2AXPOCK_12.18, M2AXPOCK_12.16, M2AXCONT_12.34, M5AXPOCKET_34.0, M5AXROUGH_34.0, M5AXPOCKET_17.0, M5AXRADIAL_17.0, M2AXPLAN_12.34.
- `Ap` = stepz only (12): M3AXCURV_6.0, M3AXCURV_7.0, M3AXCURV_8.0, M2AXHOLE_115.25, M2AXHOLE_112.25, M2AXCIRC_13.5, M2AXCIRC_13.25, M2AXSLOT_13.5, M2AXSLOT_13.25, M2AXRECT_13.5, M2AXRECT_13.25, M5AXCONT_1.0.
- `Ap` = 0 and `Ae` = 0 (1): M3AXFILL_0.0.
- `Ae` = step only (37): M3AXSURF_1.0, M3AXSURF_33.0, M3AXSURF_19.0, M3AXSURF_2.0, M3AXSURF_3.0, M3AXSURF_20.0, R3AXSURF_1.0, R3AXSURF_2.0, R3AXSURF_19.0, M2AXTAP_112.117, M2AXCIRC_14.17, M2AXCIRC_14.26, M2AXCIRC_15.17, M2AXCIRC_15.26, M2AXSLOT_14.17, M2AXSLOT_14.26, M2AXSLOT_15.17, M2AXSLOT_15.26, M2AXRECT_14.17, M2AXRECT_14.26, M2AXRECT_15.17, M2AXRECT_15.26, M2AXPLAN_14.16, M2AXPLAN_14.18, M2AXPLAN_14.17, M5AXSURF_1.0, M5AXSURF_2.0, M5AXSURF_3.0, M5AXSURF_4.0, M5AXFACE_1.0, M5AXFACE_2.0, M5AXFACE_3.0, M5AXFACE_4.0, MLATHECONT_16.0, MLATHEPLNG_16.0, MLATHECONT_17.0, MLATHECONT_7.0.
- `Ap` = step only (8): M3AXSURF_21.0, M3AXSURF_5.0, R3AXSURF_5.0, M5AXCURV_6.0, M5AXCURV_7.0, M5AXCURV_8.0, M5AXCURV_9.0, M5AXENGRAVE_6.0.
- neither (the description alone) (17): R3AXCURV_0.0, M3AXSET_0.0, M2AXCENT_10.117, M2AXHOLE_113.117, M2AXHOLE_10.117, M2AXSINK_113.117, M2AXSINK_10.117, M2AXFIT_111.117, M2AXFIT_114.117, M2AXFIT_10.117, M2AXTAP_10.117, M2AXDEEP_10.117, M2AXUSER_40.117, M2AXSET_0.0, M2AXFEATR_0.0, M2AXFEATE_0.0, M2AXCURV_14.6.
- `Ap` = stroke only (5): R3AXFILL_28.0, M2AXHOLE_10.23, M2AXHOLE_10.24, M2AXTAP_10.23, MLATHEHOLE_10.117.
- `Ap` = step and `Ae` = lateral step (3): M3AXSLOT_30.0, M3AXSLOT_31.0, M3AXSLOT_32.0.
- `Ap` = stepz and `Ae` = lateral step (5): M5AXSIDE_1.0, M5AXSIDE_2.0, M5AXSIDE_3.0, M5AXSIDE_4.0, M5AXCONT_2.0.
"""

# The CAM-function keywords (each opens an operation).
CAM_FUNCTIONS = r"""
The CAM-function keywords (58): M3AXCURV, M3AXFILL, M3AXSURF, R3AXCURV, R3AXFILL, R3AXSURF, R3AXPLAN, M3AXHOLE, R3AXCORN, M3AXCURVX, M3AXFILLX, M3AXSURFX, R3AXCURVX, R3AXFILLX, R3AXSURFX, R3AXPLANX, M3AXHOLEX, M3AXSLOT, M2AXCENT, M2AXHOLE, M2AXSINK, M2AXFIT, M2AXTAP, M2AXCIRC, M2AXDEEP, M2AXUSER, M2AXCIRCX, M2AXCONT, M2AXPLAN, R2AXCONT, M2AXBACK, M2AXPLANX, M2AXRECT, M2AXSLOT, M2AXMANU, M2AXPOCK, M2AXCURV, M2AXVERT, M2AXPLAN_12.34, M2AXCONT_12.34, M2AXSET, M2AXFEAT, M2AXFEATR, M2AXFEATE, M3AXSET, M5AXCURV, M5AXSIDE, M5AXSURF, M5AXCONT, M5AXENGRAVE, M5AXFACE, M5AXROUGH, M5AXPOCKET, M5AXRADIAL, MLATHECONT, MLATHEHOLE, MLATHEPLNG, MCONT.
"""

# The keywords of a tool library: a file holding one is not an NC job.
TOOL_LIBRARY = r"""
The tool-library keywords (38), refused with -1: BASICHOLDER, TOOLHOLDER, INTERHOLDER, ENDCUTTER, SPHERECUTTER, TWISTCUTTER, TAPCUTTER, THREADCUTTER, BORINGCUTTER, SPOTCUTTER, REAMCUTTER, CONECUTTER, REAMERCUTTER, CENTERCUTTER, BURRCUTTER, STEPCUTTER, SIDECUTTER, CENTERDRILL, BORINGDRILL, SINKDRILL, GUNDRILL, INSERTDRILL, REAMERDRILL, TWISTDRILL, FACINGDRILL, STEPDRILL, TAPDRILL, SPOTDRILL, REVBORINGDRILL, REVSINKDRILL, REVTWISTDRILL, DEEPDRILL, CONTOURMILL, BALLPROBE, LENGTH, COOLING, USEABLELEN, CODE.
"""

# The keywords read and ignored, by prefix.
IGNORED = r"""
- without prefix (23): LCONT, COLLNAME, COLLPART, COLLPARTTHICK, COLLPARTALLOW, COLLBLANK, COLLBLANKOFFS, COLLCHUCK, COLLCHUCKOFFS, CHUCKNAME, CHUCKCOMMENT, CHUCKMACHREF, PROGNAME, LAYER, AUTOHEAD, COLLBLANKAUTO, COLLMATERIALNAME, COLLMATERIALAUTO, CONFCOLL, AGGR, AGGR_END, GLOBALTSETID, FOLDER.
- beginning with "/WORK/" (1): LAYER.
- beginning with "/TOOL/" (2): AXIS, AUTOALIGNED.
- beginning with "/TOOLDEF/" (19): COND0, COND1, COND10, COND11, COND12, COND13, COND14, COND2, COND3, COND4, COND5, COND6, COND7, COND8, COND9, MASK, TOOL, TOOL1, TOOL2.
- beginning with "/ELEM/" (120): PART, PARTLIMIT, FEAT, BASE, BASEALLOW, BASETHICK, STOP, STOPALLOW, STOPTHICK, STOPOVERRIDE, CURV, CURVALLOW, DRIV, DRIVALLOW, DRIVTHICK, DEPTH, BLNKTOOL, BLNKLIMIT, BLNKOVERRIDE, BLNKLIMITMODE, BLNKMODE, BLNKOFFXYMODE, BLNKOFFSETZP, BLNKELEM, BLNKOFFSET3D, PARTPAUTO, PARTPLANE, PARTZLIM, ZCUBE, ZLIMANG, ZLIMMOVE, ZLIMSMODE, BLNKTHICK, PARTZCUBE, BLNKALLOW3D, BLNKOFFSETZM, PARTSMODE, BLNKALLOWXY, CONT, CONTALLOW, CONTLIMIT, CONTRANGE, CONTSMODE, CONTTHICK, CONTZMOVE, ALLOW, ALLOWZ, ANGLE, CENTMODE, CENTSIZE, CORE, DEEPPARA, DEPTHBEG, DEPTHCPL, DEPTHREF, DIAM, DIAMBEG, FORM, POSITION, SINKMODE, SINKSIZE, THRDDIR, ZMOVE, RBASE, RBASEALLOW, RBASELIMIT, RBASETHICK, RFLNK, RFLNKALLOW, RFLNKTHICK, DEEPARRNR, BLNKALLOWZ, BOTSIZE, BOTTYPE, TOPANG, TOPSIZE, TOPTYPE, LENGTH, WIDTH, CRNSIZE, CRNTYPE, BLNKHEIGHT, BLNKOFFSETXY, BOXING, FLNK, FLNKALLOW, FLNKTHICK, PLAN, PLANALLOW, PLANLIMIT, PLANTHICK, PLANZMOVE, RADIALAREAMODE, RADIALAREASTART, RADIALAREAEND, BASELIMIT, BASEMODE, BLNKSCANMODE, AXIALAREAEND, AXIALAREAMODE, AXIALAREASTART, ROTATIONAXIS, BLNKALLOWMODE, BLNKALLOWX, BLNKALLOWZN, BLNKALLOWZP, BLNKCYLDIAM, BLNKCYLZN, BLNKCYLZP, BLNKJOBALWX, BLNKJOBALWZN, BLNKJOBALWZP, BLNKSELALWX, BLNKSELALWZN, BLNKSELALWZP, PARTALLOWX, PARTALLOWZ, PARTIALS, STOPALLOWX, STOPALLOWZ.
- beginning with "/STRAT/" (199): STEPSMODE, STEPSREL, STROKEMIN, SORTSEQ, TSETSEQ, TOOLDIAMSEQ, TOOLTYPESEQ, TOOLULENSEQ, OVERLAP, AVOIDROT, AXISANG, CHKCOLL, CRNANG, CYCLE, FDISMAX, INTPOL, JAMANG, JAMAXLE, SLOPE, STEPMODE, STEPREL, VEC, VECANG, VECDIR, ANGLTOL, AVOIDMAX, BORDLEN, CDISMAX, CDISMIN, CHKDIST, CHKDISTMODE, COLLTOL, CONTRAD, DIMINMODE, DRVANG, FCAEMAX, FCAEMAXMODE, FCAEMAXREL, FCREQUEST, GENBLNK, ORDER, PDISMAX, PDISOFS, PSTRUCT, PATHKIND, PATHRAD, PATHSMO, QUALITY, RRSTEPZMODE, RRSTEPZNUM, RRSTEPZPER, RRSTEPZREL, REROUGHMODE, SORT, STEPZMODE, STEPZREL, WIDTH, DIRMODE, FUNCTYPESEQ, OPTSEQ, ORDERMODE, PRIVEC, SECVEC, ZSORT, CHKDISTREL, SORTBYLINEID, AVOIDANG, AVOIDAXS, AVOIDFAC, AVOIDMIN, AVOIDPOS, BORDER, CONEID, CONTYPE, DRVEID, DRVMODE, INCANG, LIMEID, OPTCFG, ROUGH, SORTSP, SPIRAL, STEPTYP, STEPVAR, FLATANG, PRIO, STEPADJ, STEPVMODE, STEPVREL, THICKNESS, CURV, EDGECONT, SLOPEDYN, STEPZDYN, APPEND, APPENDMODE, APPENDREL, BOTMODE, CORRMODE, CUTMOVE, DBLPATH, DRVELEM, FINCUT, FINMODE, GEOMMODE, SKIP, SKIPMODE, SKIPREL, SYNCAREA, ZANGMAX, ZSMOMODE, VECSMOOTH, BREAKDEPTH, DECREMENT, DEPTHINC, DEPTHINCMODE, DEPTHINCREL, DEPTHMAX, DEPTHMAXMODE, DEPTHMAXREL, DEPTHMIN, DEPTHMINMODE, DEPTHMINREL, DEPTHPLT, DEPTHPLTMODE, DEPTHPLTREL, DWELL, DWELLMODE, DWELLROT, EXCENTDIR, EXCENTMODE, EXCENTOFFS, INSTRUCT, REMOVECNT, REMOVEMODE, RETRACT, SPINDLE, USRCMD/FLAG, USRCMD/NAME, USRCMD/SHOW, USRCMD/VARNR, WORKDIR, DRVEIDH, DRVEIDL, REAMCUT, REAMDIAM, REAMDIAMMODE, REAMDIAMREL, REAMOFFS, REAMSTEPMODE, REAMSTEPREL, SLDEPTH, SLOTGEO, NCSET, FINCUTZ, RANGE, FINSEQ, FACE, JAMANGH, JAMANGL, PAXIS, VECCORR, VECT, CONTACT, PREANG, PREANGDYN, CRNRAD, THICK, INC, INCANGH, INCANGL, INCRNG, OFFS, OFFSMODE, OFFSREL, SORTOPT, CUTINTENSITYMODE, LEVELINGMODE, ARCDET, CLEARMAIN, CLEARTRAIL, CORNARC, CUTEDGECORR, CUTINTLEN, CUTINTLIFT, CUTINTMODE, CUTINTRETR, CUTINTRETRMODE, CUTINTTIM, FINCUTX, INCSWTOL, INDENT, MATALLOW, MOVERESTRICT, OVERLAPMODE, SLUR, SORTMODE, STEPDIV, WRKMODE.
- beginning with "/PARA/" (21): CUTSPEED, HLDRSILH, HLDRSILHOFF, SPEEDTYPE, MATERIALAUTO, AXIS, CHUCKAXIS, COOLING, FAXIS, WORKSTEP, FEED[1], FEED[3], FEED[4], FEED[5], MOTIONDESC, PUTNCAXIS, REFERENCE, ROTREFA, ROTREFB, ROTREFC, RZANG.
- beginning with "/MACRO/" (55): CONNRAD0, CONNRAD1, CONNRAD1MODE, DIVEANG, DIVEOPT, DIVEPOS, DIVERAD, GAGEOFFS, GAGEOFFSMODE, GAGEOFFSREL, SEATOFFS, SEATOFFSMODE, SEATOFFSREL, SECURITY, CONNOPT, MACROSLP, RELAX, RETRLINE, TENSION, LINEBEG/NAME, LINEEND/DIST, LINEEND/MODE, LINEEND/NAME, MACROREF, PROGBEG/DIST, PROGBEG/MODE, PROGBEG/NAME, PROGEND/DIST, PROGEND/MODE, PROGEND/NAME, RETRCONN, RETRELEM, RETRFEED, RETRTYPE, RETRZVAL, SECURITY1, SECURITY2, AREABEG/DIST, AREABEG/MODE, AREABEG/NAME, AREAEND/DIST, AREAEND/MODE, AREAEND/NAME, CONNMODE, DIVEMODE, LINEBEG/DIST, LINEBEG/MODE, POSOVERRIDE, SECURITYOVERRIDE, DIVESIDE, DIVEANGUSE, FASTAREA, FASTFEED, FASTTYPE, RETRXVAL.
- beginning with "/FEAT/" (7): DEPTH, DIAM, FORM, POSITION, TOPANG, TOPSIZE, TOPTYPE.
- beginning with "/FUNC/" (1): BLNKJOB.
- beginning with "/AGGR/" (9): CHUCK, DIAM, JOINT, PINDIST, PLUGIN, POS, POS/POINT, POS/SHIFT, STATUS.
"""

# The rule of each group of RULES, by the group's label.
RULE_NAMES = {
    "`Ap` = stepz and `Ae` = step": "ApStepzAeStep",
    "`Ap` = stepz only": "ApStepz",
    "`Ap` = 0 and `Ae` = 0": "ApAeZero",
    "`Ae` = step only": "AeStep",
    "`Ap` = step only": "ApStep",
    "neither (the description alone)": "Aucune",
    "`Ap` = stroke only": "ApStroke",
    "`Ap` = step and `Ae` = lateral step": "ApStepAeLateral",
    "`Ap` = stepz and `Ae` = lateral step": "ApStepzAeLateral",
}

TOTAL_ROWS = 128
TOTAL_CAM = 58
TOTAL_LIBRARY = 38
TOTAL_IGNORED = 457


def fail(message):
    sys.exit("gen_ncjob_tables: " + message)


def items(text):
    """The comma-separated words of a list, its final full stop removed."""
    text = text.strip()
    if text.endswith("."):
        text = text[:-1]
    return [w.strip() for w in text.split(",") if w.strip()]


def counted_list(line):
    """(label, declared count, words) of a line "label (n): a, b, c."."""
    m = re.match(r"^(?:- )?(.*?) \((\d+)(?:;[^)]*)?\)(?:, [^:]*)?: (.*)$", line.strip())
    if not m:
        fail("unreadable list line: " + line)
    return m.group(1), int(m.group(2)), items(m.group(3))


def parse_descriptions():
    rows = []
    for line in DESCRIPTIONS.strip().splitlines():
        m = re.match(r"^- `([A-Z0-9_]+)`: (.*)$", line)
        if not m:
            fail("unreadable description line: " + line)
        function = m.group(1)
        found = re.findall(r'(\d+\.\d+) "([^"]*)"', m.group(2))
        if not found:
            fail("no row in: " + line)
        for numbers, description in found:
            rows.append((function + "_" + numbers, description))
    return rows


def parse_rules():
    rules = {}
    total = 0
    for line in RULES.strip().splitlines():
        label, count, keys = counted_list(line)
        if label not in RULE_NAMES:
            fail("unknown rule: " + label)
        if len(keys) != count:
            fail("rule %s lists %d keys, not %d" % (label, len(keys), count))
        total += count
        for k in keys:
            if k in rules:
                fail("key with two rules: " + k)
            rules[k] = RULE_NAMES[label]
    return rules, total


def parse_single(text, expected):
    label, count, words = counted_list(text.strip().replace("The ", "", 1))
    if count != expected or len(words) != expected:
        fail("%s: %d words, %d declared, %d expected" % (label, len(words), count, expected))
    if len(set(words)) != len(words):
        fail(label + ": a word listed twice")
    return words


def parse_ignored():
    words = []
    for line in IGNORED.strip().splitlines():
        label, count, listed = counted_list(line)
        if len(listed) != count:
            fail("ignored %s: %d words, not %d" % (label, len(listed), count))
        m = re.match(r'^beginning with "([^"]+)"$', label)
        prefix = m.group(1) if m else ""
        if not m and label != "without prefix":
            fail("unknown prefix: " + label)
        words += [prefix + w for w in listed]
    if len(words) != TOTAL_IGNORED:
        fail("%d ignored keywords, not %d" % (len(words), TOTAL_IGNORED))
    if len(set(words)) != len(words):
        fail("an ignored keyword listed twice")
    return words


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main():
    rows = parse_descriptions()
    rules, ruled = parse_rules()
    keys = [k for k, _ in rows]
    if len(rows) != TOTAL_ROWS or ruled != TOTAL_ROWS:
        fail("%d rows described, %d ruled, %d expected" % (len(rows), ruled, TOTAL_ROWS))
    if len(set(keys)) != len(keys):
        fail("a row described twice")
    if set(keys) != set(rules):
        fail("rows without rule: %s; rules without row: %s"
             % (sorted(set(keys) - set(rules)), sorted(set(rules) - set(keys))))
    cam = parse_single(CAM_FUNCTIONS, TOTAL_CAM)
    library = parse_single(TOOL_LIBRARY, TOTAL_LIBRARY)
    ignored = parse_ignored()

    out = []
    out.append("// Generated by tools/gen_ncjob_tables.py from its lists: edit the lists there")
    out.append("// and run the script again rather than editing this file.")
    out.append("")
    out.append('#include "gammes/lecture_ncjob_tables.h"')
    out.append("")
    out.append("namespace LECTURE_TEBIS::TablesNCJob {")
    out.append("")
    out.append("const LigneApAe LignesApAe[NbLignesApAe] = {")
    for key, description in rows:
        out.append("    {%s, %s, Regle::%s}," % (c_string(key), c_string(description), rules[key]))
    out.append("};")
    for name, count, words in (("FonctionsFAO", "NbFonctionsFAO", cam),
                               ("MotsBibliotheque", "NbMotsBibliotheque", library),
                               ("MotsIgnores", "NbMotsIgnores", ignored)):
        out.append("")
        out.append("const char* const %s[%s] = {" % (name, count))
        for w in words:
            out.append("    %s," % c_string(w))
        out.append("};")
    out.append("")
    out.append("} // namespace LECTURE_TEBIS::TablesNCJob")
    target = Path(__file__).resolve().parent.parent / "src" / "gammes" / "lecture_ncjob_tables.cpp"
    target.write_text("\n".join(out) + "\n", encoding="utf-8")
    print("wrote %s: %d rows, %d CAM functions, %d library keywords, %d ignored keywords"
          % (target, len(rows), len(cam), len(library), len(ignored)))


if __name__ == "__main__":
    main()
