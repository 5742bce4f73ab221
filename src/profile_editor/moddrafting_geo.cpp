// The drawing file .geo: writer and reader.

#include "profile_editor/moddrafting.h"

#include <QFileInfo>
#include <cmath>
#include <map>

#include "core/cp1252.h"
#include "core/modulegeneral.h"
#include "core/textlines.h"

namespace modDrafting {

QString GeoNumber(double v)
{
    if (v == 0 || !std::isfinite(v))
        return QStringLiteral("0");
    const QString g = QString::number(v, 'g', 7);
    const qsizetype e = g.indexOf(QLatin1Char('e'));
    if (e < 0)
        return g;
    // Spell the seven significant digits out: "1.5e-05" -> "0.000015".
    QString mantissa = g.left(e);
    const int exponent = g.mid(e + 1).toInt();
    const bool negative = mantissa.startsWith(QLatin1Char('-'));
    if (negative)
        mantissa.remove(0, 1);
    const qsizetype dot = mantissa.indexOf(QLatin1Char('.'));
    QString digits = mantissa;
    digits.remove(QLatin1Char('.'));
    const int intDigits = static_cast<int>(dot < 0 ? mantissa.size() : dot) + exponent;
    QString out;
    if (intDigits <= 0)
        out = QStringLiteral("0.") + QString(-intDigits, QLatin1Char('0')) + digits;
    else if (intDigits >= digits.size())
        out = digits + QString(intDigits - digits.size(), QLatin1Char('0'));
    else
        out = digits.left(intDigits) + QLatin1Char('.') + digits.mid(intDigits);
    if (out.contains(QLatin1Char('.'))) {
        while (out.endsWith(QLatin1Char('0')))
            out.chop(1);
        if (out.endsWith(QLatin1Char('.')))
            out.chop(1);
    }
    return negative ? QLatin1Char('-') + out : out;
}

namespace {

QString Q(const QString& t)
{
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QString F(float v)
{
    return GeoNumber(v);
}

QString Look(const DraftLayer& p)
{
    return QString::number(p.Color) + QLatin1Char(',') + QString::number(p.Style) + QLatin1Char(',') +
           QString::number(p.Width) + QLatin1Char(',') + Q(p.Name);
}

QString XY(const DraftPoint& p)
{
    return F(p.X) + QLatin1Char(',') + F(p.Y);
}

} // namespace

QByteArray GeoBytes(const DraftLine& box, const Drawings_t& drawings, const std::vector<DraftLayer>& layers)
{
    textlines::LineWriter w;
    auto line = [&w](const QString& t) { w.line(Cp1252::encode(t)); };
    line(Q("Zoom"));
    line(XY(box.P1) + QLatin1Char(',') + XY(box.P2));
    line(Q("LAYERS"));
    for (size_t i = 1; i < layers.size(); ++i) {
        line(Q("Layer"));
        line(QString::number(layers[i].Number) + QLatin1Char(',') + Q(layers[i].Name));
    }
    for (size_t g = 0; g < drawings.size(); ++g) {
        const Drawing& d = drawings[g];
        line(Q("GEO"));
        line(Q(d.Name));
        line(QString::number(g));
        for (const auto& p : d.Points) {
            line(Q("Point"));
            line(XY(p) + QLatin1Char(',') + Look(p.Props));
        }
        for (const auto& l : d.Lines) {
            line(Q("Line"));
            line(XY(l.P1) + QLatin1Char(',') + XY(l.P2) + QLatin1Char(',') + Look(l.Props));
        }
        for (const auto& a : d.Arcs) {
            line(Q("Arc"));
            line(XY(a.Center) + QLatin1Char(',') + F(a.Radius) + QLatin1Char(',') + F(a.StartAngle) +
                 QLatin1Char(',') + F(a.EndAngle) + QLatin1Char(',') + Look(a.Props));
        }
        for (const auto& e : d.Ellipses) {
            line(Q("Ellipse"));
            line(XY(e.Focus1) + QLatin1Char(',') + XY(e.Focus2) + QLatin1Char(',') + XY(e.OnCurve) +
                 QLatin1Char(',') + F(e.StartAngle) + QLatin1Char(',') + F(e.EndAngle) + QLatin1Char(',') +
                 QString::number(e.Segments) + QLatin1Char(',') + Look(e.Props));
        }
        for (const auto& s : d.Splines) {
            line(Q("Spline"));
            line(QString::number(static_cast<long long>(s.Points.size()) - 1) + QLatin1Char(',') + Look(s.Props));
            for (const auto& p : s.Points)
                line(XY(p));
        }
        for (const auto& p : d.PolyLines) {
            line(Q("PolyLine"));
            line(QString::number(static_cast<long long>(p.Vertices.size()) - 1) + QLatin1Char(',') +
                 Look(p.Props));
            for (const auto& v : p.Vertices)
                line(XY(v));
        }
        for (const auto& f : d.Faces) {
            line(Q("Face"));
            line(Look(f.Props));
            for (const auto& c : f.Corners)
                line(XY(c));
        }
        for (const auto& t : d.Texts) {
            line(Q("Text"));
            line(XY(t.Position) + QLatin1Char(',') + F(t.Rotation) + QLatin1Char(',') + F(t.TextWidth) +
                 QLatin1Char(',') + F(t.Height) + QLatin1Char(',') + Q(t.Props.Font) + QLatin1Char(',') + Q(t.Text) +
                 QLatin1Char(',') + QString::number(t.Props.Color) + QLatin1Char(',') + Q(t.Props.Name));
        }
        for (const auto& x : d.Inserts) {
            line(Q("Insert"));
            line(Q(x.BlockName) + QLatin1Char(',') + XY(x.Position) + QLatin1Char(',') + F(x.ScaleX) +
                 QLatin1Char(',') + F(x.ScaleY) + QLatin1Char(',') + F(x.Rotation) + QLatin1Char(',') +
                 Q(x.Props.Name));
        }
    }
    return w.bytes();
}

bool WriteGeo(const DraftLine& box, const Drawings_t& drawings, const QString& path)
{
    return textlines::saveFileAtomically(path, GeoBytes(box, drawings, DraftLayers()));
}

namespace {

// The fields of the file in order; a line end counts as a comma. A field in
// double quotes keeps its blanks and line ends; text after its closing quote
// is passed over, and a second quoted part continues it. The fields are cut
// from the bytes one at a time as the reader asks for them: the whole file
// is never held a second time as text or as a list of fields.
class Fields {
public:
    explicit Fields(const QByteArray& data) : data_(data)
    {
        // The count of fields first, for the bounds of counts and indexes.
        while (cut(nullptr))
            ++total_;
        pos_ = 0;
    }
    bool atEnd() const { return read_ >= total_; }
    qsizetype size() const { return total_; }
    qsizetype left() const { return total_ - read_; }
    QString text()
    {
        if (atEnd())
            return {};
        cut(&field_);
        ++read_;
        QString t = Cp1252::decode(field_.bytes);
        return field_.quoted ? t : t.trimmed();
    }
    double number()
    {
        bool ok = false;
        const double v = text().toDouble(&ok);
        return ok && std::isfinite(v) ? v : 0.0;
    }
    float single() { return static_cast<float>(number()); }
    int integer()
    {
        const double v = number();
        return std::fabs(v) < 2147483647.0 ? static_cast<int>(std::nearbyint(v)) : -1;
    }

private:
    struct Field {
        QByteArray bytes;
        bool quoted = false;
    };

    // Cuts the next field from the bytes (into `out` when given); false at
    // the end of the data.
    bool cut(Field* out)
    {
        const qsizetype n = data_.size();
        const char* d = data_.constData();
        if (out)
            out->bytes.resize(0); // keeps its room for the next field
        bool quoted = false, hadQuote = false;
        bool pending = false; // characters since the last separator
        bool found = false;
        while (pos_ < n && !found) {
            const char c = d[pos_++];
            if (quoted) {
                if (c == '"')
                    quoted = false;
                else if (out)
                    out->bytes += c;
            } else if (c == '"') {
                quoted = true;
                hadQuote = true;
                pending = true;
            } else if (c == ',') {
                found = true;
            } else if (c == '\r' || c == '\n') {
                found = pending;
            } else {
                if (!hadQuote && out)
                    out->bytes += c;
                pending = true;
            }
        }
        if (out)
            out->quoted = hadQuote;
        return found || pending;
    }

    const QByteArray& data_;
    qsizetype pos_ = 0;
    qsizetype total_ = 0;
    qsizetype read_ = 0;
    Field field_;
};

void ReadLook(Fields& f, DraftLayer& p)
{
    p.Color = ToInt(f.number());
    p.Style = static_cast<int16_t>(f.integer());
    p.Width = static_cast<int16_t>(f.integer());
    p.Name = f.text();
}

void ReadXY(Fields& f, DraftPoint& p)
{
    p.X = f.single();
    p.Y = f.single();
}

} // namespace

bool ReadGeoData(DraftLine& box, Drawings_t& drawings, const QByteArray& data)
{
    Fields f(data);
    std::vector<DraftLayer>& layers = DraftLayers();
    int layerCount = 0;
    Drawing scratch; // elements before any GEO record
    Drawing* cur = &scratch;
    // The drawings while the file is read: a GEO record resizes the array so
    // that its last entry is the record's index. Only the drawings a record
    // named are held, by index, with the array's size beside them; the array
    // is built once at the end. So a file whose indexes go up and down costs
    // the drawings it names, never the whole array at every record.
    std::map<int, Drawing> held;
    for (size_t i = 0; i < drawings.size(); ++i)
        held.emplace(static_cast<int>(i), std::move(drawings[i]));
    long long count = static_cast<long long>(drawings.size());
    auto build = [&] {
        drawings.clear();
        drawings.resize(static_cast<size_t>(count));
        for (auto& [i, d] : held)
            drawings[static_cast<size_t>(i)] = std::move(d);
    };
    auto bad = [&] {
        build();
        ModuleGeneral::Message_Statut(QStringLiteral("Fichier GEO incorrect : lecture arrêtée"));
        return false;
    };
    // The kind keys are static texts: an order entry shares its key, it does
    // not hold a copy of it.
    auto order = [&](const QString& kind, size_t size) {
        cur->Order.push_back({kind, static_cast<int>(size) - 1});
    };
    while (!f.atEnd()) {
        const QString k = f.text();
        if (k == QLatin1String("Zoom")) {
            ReadXY(f, box.P1);
            ReadXY(f, box.P2);
        } else if (k == QLatin1String("LAYERS")) {
            // A new layer list: its first layer is entry 1 again, so a
            // second block replaces the first instead of following a run
            // of empty entries.
            layers.clear();
            layerCount = 0;
        } else if (k == QLatin1String("Layer")) {
            ++layerCount;
            if (static_cast<int>(layers.size()) < layerCount + 1)
                layers.resize(layerCount + 1);
            DraftLayer& l = layers[layerCount];
            l = DraftLayer{};
            l.Number = static_cast<int16_t>(f.integer());
            l.Name = f.text();
        } else if (k == QLatin1String("GEO")) {
            const QString name = f.text();
            const int index = f.integer();
            // A file written here holds three fields per drawing before it.
            if (index < 0 || index > f.size())
                return bad();
            held.erase(held.upper_bound(index), held.end());
            count = static_cast<long long>(index) + 1;
            cur = &held[index];
            cur->Name = name;
            cur->Order.clear();
        } else if (k == QLatin1String("Point")) {
            DraftPoint p;
            ReadXY(f, p);
            ReadLook(f, p.Props);
            cur->Points.push_back(p);
            order(QStringLiteral("Point"), cur->Points.size());
        } else if (k == QLatin1String("Line")) {
            DraftLine l;
            ReadXY(f, l.P1);
            ReadXY(f, l.P2);
            ReadLook(f, l.Props);
            cur->Lines.push_back(l);
            order(QStringLiteral("Line"), cur->Lines.size());
        } else if (k == QLatin1String("Arc")) {
            DraftArc a;
            ReadXY(f, a.Center);
            a.Radius = f.single();
            a.StartAngle = f.single();
            a.EndAngle = f.single();
            ReadLook(f, a.Props);
            cur->Arcs.push_back(a);
            order(QStringLiteral("Arc"), cur->Arcs.size());
        } else if (k == QLatin1String("Ellipse")) {
            DraftEllipse e;
            ReadXY(f, e.Focus1);
            ReadXY(f, e.Focus2);
            ReadXY(f, e.OnCurve);
            e.StartAngle = f.single();
            e.EndAngle = f.single();
            e.Segments = static_cast<int16_t>(f.integer());
            ReadLook(f, e.Props);
            cur->Ellipses.push_back(e);
            order(QStringLiteral("Ellipse"), cur->Ellipses.size());
        } else if (k == QLatin1String("Spline") || k == QLatin1String("PolyLine")) {
            const int n = f.integer();
            DraftLayer look;
            ReadLook(f, look);
            // n + 1 points of two fields each must still be in the file.
            if (n < 0 || (static_cast<long long>(n) + 1) * 2 > f.left())
                return bad();
            std::vector<DraftPoint> pts(n + 1);
            for (auto& p : pts)
                ReadXY(f, p);
            if (k == QLatin1String("Spline")) {
                DraftSpline s;
                s.Points = std::move(pts);
                s.Props = look;
                cur->Splines.push_back(s);
                order(QStringLiteral("Spline"), cur->Splines.size());
            } else {
                DraftPolyLine p;
                p.Vertices = std::move(pts);
                p.Props = look;
                cur->PolyLines.push_back(p);
                order(QStringLiteral("PolyLine"), cur->PolyLines.size());
            }
        } else if (k == QLatin1String("Face")) {
            DraftFace fc;
            ReadLook(f, fc.Props);
            for (auto& c : fc.Corners)
                ReadXY(f, c);
            cur->Faces.push_back(fc);
            order(QStringLiteral("Face"), cur->Faces.size());
        } else if (k == QLatin1String("Text")) {
            DraftText t;
            ReadXY(f, t.Position);
            t.Rotation = f.single();
            t.TextWidth = f.single();
            t.Height = f.single();
            t.Props.Font = f.text();
            t.Text = f.text();
            t.Props.Color = ToInt(f.number());
            t.Props.Name = f.text();
            cur->Texts.push_back(t);
            order(QStringLiteral("Text"), cur->Texts.size());
        } else if (k == QLatin1String("Insert")) {
            DraftInsert x;
            x.BlockName = f.text();
            ReadXY(f, x.Position);
            x.ScaleX = f.single();
            x.ScaleY = f.single();
            x.Rotation = f.single();
            x.Props.Name = f.text();
            cur->Inserts.push_back(x);
            order(QStringLiteral("Insert"), cur->Inserts.size());
        }
    }
    build();
    return true;
}

bool ReadGeo(DraftLine& box, Drawings_t& drawings, const QString& path)
{
    editor().ContourReady = 0;
    drawings.clear();
    QByteArray data;
    if (path.isEmpty() || !QFileInfo::exists(path) || !textlines::readFile(path, data))
        return false;
    return ReadGeoData(box, drawings, data);
}

} // namespace modDrafting
