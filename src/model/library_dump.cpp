#include "model/library_dump.h"

#include <cmath>

namespace model {

namespace {

QString escaped(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (QChar ch : s) {
        switch (ch.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default: out += ch;
        }
    }
    return out;
}

QString num(float f)
{
    if (std::isnan(f)) return QStringLiteral("nan");
    if (f == 0) return QStringLiteral("0");
    for (int p = 1; p <= 9; ++p) {
        const QString t = QString::number(static_cast<double>(f), 'g', p);
        if (t.toFloat() == f) return t;
    }
    return QString::number(static_cast<double>(f), 'g', 9);
}

QString num(double d)
{
    if (std::isnan(d)) return QStringLiteral("nan");
    if (d == 0) return QStringLiteral("0");
    for (int p = 1; p <= 17; ++p) {
        const QString t = QString::number(d, 'g', p);
        if (t.toDouble() == d) return t;
    }
    return QString::number(d, 'g', 17);
}

class Out {
public:
    QString text;

    void line(const QString& name, const QString& value)
    {
        text += indent_ + name + QLatin1Char('=') + value + QLatin1Char('\n');
    }
    void f(const char* name, const QString& v) { line(QLatin1String(name), escaped(v)); }
    void f(const char* name, int v) { line(QLatin1String(name), QString::number(v)); }
    void f(const char* name, float v) { line(QLatin1String(name), num(v)); }
    void f(const char* name, double v) { line(QLatin1String(name), num(v)); }
    void f(const char* name, const Point3D& p)
    {
        line(QLatin1String(name), num(p.X) + QLatin1Char(',') + num(p.Y) + QLatin1Char(',') + num(p.Z));
    }
    template <size_t N, typename T>
    void f(const char* name, const std::array<T, N>& a)
    {
        QStringList parts;
        for (const T& v : a) parts << num(v);
        line(QLatin1String(name), parts.join(QLatin1Char(',')));
    }
    void f(const char* name, const VBArray<int>& a)
    {
        QStringList parts;
        for (int v : a) parts << QString::number(v);
        line(QLatin1String(name), parts.join(QLatin1Char(',')));
    }
    void f(const char* name, const VBArray<float>& a)
    {
        QStringList parts;
        for (float v : a) parts << num(v);
        line(QLatin1String(name), parts.join(QLatin1Char(',')));
    }
    void f(const char* name, const VBArray<QString>& a)
    {
        line(QLatin1String(name) + QStringLiteral(".count"), QString::number(a.count()));
        for (int i = 1; i <= a.count(); ++i)
            line(QLatin1String(name) + QLatin1Char('(') + QString::number(i) + QLatin1Char(')'), escaped(a[i]));
    }
    void open(const QString& header)
    {
        text += indent_ + header + QLatin1Char('\n');
        indent_ += QLatin1String("  ");
    }
    void close() { indent_.chop(2); }

private:
    QString indent_;
};

#define F(field) o.f(#field, r.field)

void coupling(Out& o, const char* name, const Coupling& r)
{
    o.open(QLatin1String(name));
    F(Type); F(Name); F(Diam); F(MinDiam); F(MaxDiam); F(NbDiam); F(ListDiam); F(MinLen); F(MaxLen);
    F(Remark); F(Group); F(GagePointOffset);
    o.close();
}

void profile(Out& o, const char* name, const VBArray<ProfilPoint>& pts)
{
    o.open(QLatin1String(name) + QStringLiteral(" count=") + QString::number(pts.count()));
    for (int i = 1; i <= pts.count(); ++i) {
        const ProfilPoint& r = pts[i];
        o.line(QString::number(i), num(r.X) + QLatin1Char(',') + num(r.Y) + QLatin1Char(',') + escaped(r.Kind)
                                       + QLatin1Char(',') + escaped(r.Mark) + QLatin1Char(',') + escaped(r.ArcDir));
    }
    o.close();
}

void solid(Out& o, const char* name, const Solid& r)
{
    o.open(QLatin1String(name));
    F(NbVertex); F(NbFacet);
    o.line(QStringLiteral("Normal.size"), QString::number(r.Normal.size()));
    for (size_t i = 0; i < r.Normal.size(); ++i)
        o.f(qPrintable(QStringLiteral("Normal(%1)").arg(i)), r.Normal[i]);
    o.line(QStringLiteral("Vertex.size"), QString::number(r.Vertex.size()));
    for (size_t i = 0; i < r.Vertex.size(); ++i)
        o.f(qPrintable(QStringLiteral("Vertex(%1)").arg(i)), r.Vertex[i]);
    o.close();
}

void cutParam(Out& o, const CutParam& r)
{
    F(Description); F(CutMaterial); F(CutSubMaterial); F(WorkMat); F(ToolMat); F(WorkGroup);
    F(TypeOfApplication); F(TypeOfUse); F(TypeOfStrategy); F(Fz); F(Vc);
    F(Pc_F2); F(Pc_F3); F(Pc_F4); F(Pc_F5); F(Pc_F6); F(Pc_F7); F(Pc_F8); F(Pc_F9);
    F(F1); F(F2); F(F3); F(F4); F(F5); F(F6); F(F7); F(F8); F(F9);
    F(Rapide); F(Pc_Rapide); F(S); F(S2); F(S3); F(S4); F(S5); F(S6); F(S7); F(S8); F(S9);
    F(Pc_S2); F(Pc_S3); F(Pc_S4); F(Pc_S5); F(Pc_S6); F(Pc_S7); F(Pc_S8); F(Pc_S9);
    F(Code_Lub); F(Lub); F(Lub2); F(Lub3); F(Lub4); F(Lub5); F(Lub6); F(Lub7); F(Lub8); F(Lub9);
    F(Depth1); F(Depth2); F(Depth3); F(Depth4); F(Depth5);
    F(Pc_D1); F(Pc_D2); F(Pc_D3); F(Pc_D4); F(Pc_D5);
    F(AutoStep); F(AP); F(AE); F(AE_Max); F(AP_P); F(AE_P); F(AE_Max_P); F(PlungeAngle); F(PlungeType);
    F(CuttingTime); F(Surep); F(Tol); F(Valide); F(UpDate); F(Comment);
}

void params(Out& o, const VBArray<CutParam>& ps)
{
    for (int i = 1; i <= ps.count(); ++i) {
        o.open(QStringLiteral("Param ") + QString::number(i));
        cutParam(o, ps[i]);
        o.close();
    }
}

void insert(Out& o, const Insert& r)
{
    F(ID); F(IsoCode); F(Guid); F(Color); F(Type); F(Thickness); F(SideAngle); F(SideAngleSymbole); F(Angle);
    F(Tolerance); F(SectionType); F(EdgeLength); F(Height); F(Width); F(ICDiameter); F(CornerRadius);
    F(EdgeType); F(ChamferAngle); F(ChamferLength); F(CuttingDirection); F(NbBit); F(ThreadProfil); F(Usage);
    F(Origin); F(Rotation); F(Comment);
}

void latheHolder(Out& o, const LatheHolder& r)
{
    o.open(QStringLiteral("LatheHolder"));
    F(ID); F(Type); F(Style); F(LeadAngle); F(ReliefAngle); F(Hand); F(A); F(B); F(L); F(D); F(E); F(F);
    F(SideAngle); F(SideAngleSymbole); F(ClampStyle); F(ShankDiameter); F(BarType); F(Comment);
    o.close();
}

void cutter(Out& o, const Cutter& r)
{
    F(Hidden); F(Error_Msg); F(AssemblyOnly); F(FzPerTooth); F(NumType); F(SubType); F(Type); F(Ident); F(IDN);
    F(UID); F(MTime); F(ParentID); F(TypeTool); F(Remark); F(Fabricant); F(REF_Fabricant); F(Weight);
    F(MinSpindleSpeed); F(MaxSpindleSpeed); F(Price); F(TaperedShank); F(Series); F(EdgeType); F(Rough);
    F(CenterCut); F(NbInsert);
    for (int i = 1; i <= r.Insert.count(); ++i) {
        o.open(QStringLiteral("Insert ") + QString::number(i));
        insert(o, r.Insert[i]);
        o.close();
    }
    latheHolder(o, r.LatheHolder);
    F(PtDec); F(Cooling); F(Usage); F(Pilote); F(OrigineFolder); F(OriginalFile); F(Unit); F(Color);
    F(ColorShank); F(Number); F(ToolMagazine); F(Length); F(SettingLen); F(Diameter); F(ShankDiam);
    F(CutEdgeLen); F(UseableLen); F(TotalLen); F(EdgeNr); F(PitchNr); F(RotDir); F(ReamerTol); F(HelixAngle);
    F(RadialRakeAngle);
    coupling(o, "CpUp", r.CpUp);
    F(CutRef); F(Radius); F(CornerRad); F(UpperRad); F(RadEquiv); F(APT_E); F(APT_F); F(PointAng); F(APT_B);
    F(APT_R2); F(APT_F2); F(APT_E2); F(UsageBarrelAngle); F(DrillDiam); F(DrillLen); F(ChamferAng);
    F(UpperChamferLen); F(UpperChamferAng); F(LargeDiam); F(StepNR);
    for (int i = 1; i <= r.StepDescr.count(); ++i) {
        const StepDescr& s = r.StepDescr[i];
        o.line(QStringLiteral("StepDescr(") + QString::number(i) + QLatin1Char(')'),
               num(s.StepDiam) + QLatin1Char(',') + num(s.StepRad) + QLatin1Char(',') + num(s.StepLen)
                   + QLatin1Char(',') + num(s.StepAng));
    }
    F(StepLen); F(StepAng); F(CoreDiam); F(CoreDepth); F(PlungeAng); F(PointDiam); F(ThreadType); F(Pitch);
    F(ChamferLen); F(DiamL); F(DiamH); F(MandrelLen); F(MandrelDiam); F(PointLen); F(ExcentDiam); F(ExcentMode);
    F(ExcentWidth); F(ExcentOffs); F(ExcentDir); F(ConsiderClampUp); F(MinClampUp); F(MaxClampUp);
    F(ConsiderClampDown); F(MinClampDown); F(MaxClampDown); F(DiamMode); F(TheorPoint); F(NbProfil);
    profile(o, "Profil", r.Profil);
    F(NbProfilFF);
    profile(o, "ProfilFF", r.ProfilFF);
    F(CutMat); F(ToolLife); F(NoticeLife); F(NbCutPara);
    params(o, r.Param);
    solid(o, "Solid", r.Solid);
    solid(o, "SolidCut", r.SolidCut);
    solid(o, "SolidShank", r.SolidShank);
    F(Rotation);
}

void holder(Out& o, const Holder& r)
{
    F(Hidden); F(Error_Msg); F(AssemblyOnly); F(OrigineFolder); F(NumTyp); F(Type); F(Ident); F(UID);
    F(ParentID); F(MTime); F(Remark); F(Fabricant); F(REF_Fabricant); F(Weight); F(MinSpindleSpeed);
    F(MaxSpindleSpeed); F(CutFactor); F(Price); F(Length); F(TotalLen); F(Cooling); F(Unit); F(OriginalFile);
    F(Color); F(Origin); F(Rotation); F(IDN); F(ConsiderClampUp); F(MinClampUp); F(MaxClampUp);
    F(ConsiderClampDown); F(MinClampDown); F(MaxClampDown); F(NbProfil);
    profile(o, "Profil", r.Profil);
    coupling(o, "CpUp", r.CpUp);
    coupling(o, "CpDn", r.CpDn);
    solid(o, "Solid", r.Solid);
}

void tool(Out& o, const Tool& r)
{
    F(Hidden); F(Error_Msg); F(Ident); F(IDN); F(UID); F(NumType); F(CutterIndex); F(Cutter_Ref); F(Color);
    F(Unit); F(MTime); F(Cooling); F(Remark); F(Weight); F(MaxSpindleSpeed); F(CutFactor); F(ColChk_Type);
    F(ColChk_Holder); F(ColChk_Spindle); F(ColChk_Extension); F(ColChk_Overlap); F(Number); F(ToolMagazine);
    F(SettingLen); F(LengthTset); F(Length); F(UseableLen); F(LengthToolHolder); F(LengthOutPut);
    F(OriginalFile); F(OrigineFolder); F(GagePoint); F(CutterOrigin); F(CutMat); F(ToolLife); F(NoticeLife);
    F(NbCutPara);
    params(o, r.Param);
    F(NbHolder); F(HolderList); F(HolderNames);
    solid(o, "Solid", r.Solid);
    F(Origin); F(Vector); F(Rotation);
}

void tset(Out& o, const Tset& r)
{
    F(Property); F(Name); F(Ident); F(Remark); F(NumTyp); F(TypeAssembly); F(Number); F(Folder); F(FullPath);
    F(Adresse); F(Correspondance); F(TwinNumber); F(SettingLen); F(SpeedMeas); F(RadiusMeas); F(LengthMeas);
    F(PLC_VAL); F(PTYP); F(L); F(R); F(R_TIP); F(CH_ANGLE); F(R2); F(DL); F(DR); F(DR2); F(TL); F(RT);
    F(TIME1); F(TIME2); F(CURTIME); F(DOC); F(CUT); F(LTOL); F(RTOL); F(DIRECT); F(L_OFFS); F(R_OFFS);
    F(LBREAK); F(RBREAK); F(LCUTS); F(Angle); F(TYP); F(TMAT); F(CDT); F(AFC); F(CAL_OF1); F(CAL_OF2);
    F(CAL_ANG); F(NMAX); F(LIFTOFF); F(P1); F(P2); F(P3); F(KINEMATIC); F(T_ANGLE); F(PITCH);
}

template <typename T>
void slotZero(Out& o, const char* name, const VBArray<T>& a, void (*dump)(Out&, const T&))
{
    Out blank;
    dump(blank, T{});
    Out zero;
    dump(zero, a[0]);
    if (zero.text == blank.text) return;
    o.open(QLatin1String(name) + QStringLiteral(" 0 (slot 0 not empty)"));
    dump(o, a[0]);
    o.close();
}

void library(Out& o, const ToolListe& r)
{
    o.open(QStringLiteral("ToolListe"));
    F(Ident); F(Language); F(Author); F(Version); F(Date); F(Time); F(Description); F(Sel_Comp); F(Sel_Tool);
    F(Sel_Assm); F(Sel_Tset); F(NB_Tool_Ind); F(Tool_Ind); F(NB_Comp_Ind); F(Comp_Ind); F(NB_Assm); F(NB_Comp);
    F(NB_Tool); F(Import_Folders); F(NB_Tset); F(Tset_AddressMode); F(Tset_Name);
    o.close();
    // Slot 0 is never a real element; a record written there by mistake shows.
    slotZero(o, "Cutter", r.Cutters, cutter);
    slotZero(o, "Holder", r.Holders, holder);
    slotZero(o, "Tool", r.Tools, tool);
    slotZero(o, "Tset", r.Tsets, tset);
    for (int i = 1; i <= r.Cutters.count(); ++i) {
        o.open(QStringLiteral("Cutter ") + QString::number(i));
        cutter(o, r.Cutters[i]);
        o.close();
    }
    for (int i = 1; i <= r.Holders.count(); ++i) {
        o.open(QStringLiteral("Holder ") + QString::number(i));
        holder(o, r.Holders[i]);
        o.close();
    }
    for (int i = 1; i <= r.Tools.count(); ++i) {
        o.open(QStringLiteral("Tool ") + QString::number(i));
        tool(o, r.Tools[i]);
        o.close();
    }
    for (int i = 1; i <= r.Tsets.count(); ++i) {
        o.open(QStringLiteral("Tset ") + QString::number(i));
        tset(o, r.Tsets[i]);
        o.close();
    }
}

#undef F

} // namespace

QString dumpLibrary(const ToolListe& lib)
{
    Out o;
    library(o, lib);
    return o.text;
}

QString dumpLibraryAndFolders(const ToolListe& lib, const VBArray<Dossier>& dossiers, int nbDossier)
{
    Out o;
    library(o, lib);
    o.open(QStringLiteral("Dossiers"));
    o.f("NbDossier", nbDossier);
    for (int i = 1; i <= dossiers.count() && i <= nbDossier; ++i)
        o.line(QString::number(i), escaped(dossiers[i].Chemin) + QStringLiteral(" | ") + escaped(dossiers[i].Nom)
                                       + QStringLiteral(" | ") + escaped(dossiers[i].Parent));
    o.close();
    return o.text;
}

QString dumpLibrary() { return dumpLibraryAndFolders(library(), Dossiers(), NbDossier()); }

QString dumpCutter(const Cutter& c)
{
    Out o;
    cutter(o, c);
    return o.text;
}

QString dumpHolder(const Holder& h)
{
    Out o;
    holder(o, h);
    return o.text;
}

QString dumpTool(const Tool& t)
{
    Out o;
    tool(o, t);
    return o.text;
}

QString dumpCutParam(const CutParam& p)
{
    Out o;
    cutParam(o, p);
    return o.text;
}

} // namespace model
