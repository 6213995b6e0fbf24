#include "io/tablas_sensibilidad.h"

#include <charconv>

#include "io/archivo_entrada.h"
#include "io/texto_clima.h"

namespace pradelia {

namespace {

template <typename T>
void numero(std::string& salida, T valor) {
    char texto[32];
    salida.append(texto, std::to_chars(texto, texto + sizeof texto, valor).ptr);
}

std::string cabecera(const DisenoCorrido& d) {
    std::string t = "punto,grupo,paso,anio";
    for (const auto& f : d.estudio.factores) t += "," + f.nombre;
    for (const std::size_t r : d.estudio.resultados)
        t += "," + std::string(resultadosTemporada()[r].nombre);
    return t + "\n";
}

// Where point p sits in the design: its base row or trajectory (1-based) and
// its role: A, B or the factor taken from B (Sobol); inicio or the factor
// the step moved (Morris).
void lugarEnDiseno(const DisenoCorrido& d, std::size_t p, std::string& salida) {
    const EstudioSensibilidad& e = d.estudio;
    const std::size_t k = e.factores.size();
    if (e.metodo == MetodoSensibilidad::Sobol) {
        const std::size_t porBase = filasPorBaseSobol(k), rol = p % porBase;
        numero(salida, p / porBase + 1);
        salida += rol == 0 ? ",A" : rol == 1 ? ",B" : "," + e.factores[rol - 2].nombre;
        return;
    }
    const std::size_t t = p / (k + 1), paso = p % (k + 1);
    numero(salida, t + 1);
    salida +=
        paso == 0 ? ",inicio" : "," + e.factores[factorDelPaso(d.unitario, k, t, paso)].nombre;
}

// The row of point p in year a up to (and without) its results.
void inicioFila(const DisenoCorrido& d, std::size_t p, std::size_t a, std::string& salida) {
    const std::size_t k = d.estudio.factores.size();
    numero(salida, p + 1);
    salida += ',';
    lugarEnDiseno(d, p, salida);
    salida += ',';
    if (d.anios.empty())
        salida += '0';
    else
        numero(salida, d.anios[a]);
    for (std::size_t f = 0; f < k; ++f) {
        salida += ',';
        numero(salida, d.puntos.valores[p * k + f]);
    }
}

}  // namespace

std::string textoMuestras(const DisenoCorrido& d, const ResultadosSensibilidad& r,
                          std::size_t desde, std::size_t hasta) {
    std::string t = cabecera(d);
    const std::size_t nRes = d.estudio.resultados.size();
    for (std::size_t p = desde; p < hasta; ++p)
        for (std::size_t a = 0; a < r.nAnios; ++a) {
            inicioFila(d, p, a, t);
            for (std::size_t i = 0; i < nRes; ++i) {
                t += ',';
                numero(t, r.valores[(i * r.nPuntos + p) * r.nAnios + a]);
            }
            t += '\n';
        }
    return t;
}

std::string textoIndices(const std::vector<FilaIndice>& filas) {
    std::string t = "metodo,resultado,factor,indice,anio,valor,inferior,superior\n";
    for (const auto& f : filas) {
        t += f.metodo + "," + f.resultado + "," + f.factor + "," + f.indice + "," + f.anio + ",";
        numero(t, f.valor);
        t += ',';
        if (f.conIntervalo) numero(t, f.inferior);
        t += ',';
        if (f.conIntervalo) numero(t, f.superior);
        t += '\n';
    }
    return t;
}

std::string leerMuestrasParte(const std::filesystem::path& archivo, const DisenoCorrido& d,
                              ResultadosSensibilidad& r, std::vector<char>& leidos) {
    const ArchivoEntrada cargado = cargarArchivoEntrada(archivo);
    if (cargado.estado == ArchivoEntrada::Estado::NoSeAbre)
        return "No se pudo abrir el archivo " + archivo.string() + ".";
    if (cargado.estado == ArchivoEntrada::Estado::Rechazado)
        return archivo.string() + " " + cargado.motivo + ".";
    const std::string& texto = cargado.texto;
    const std::size_t nRes = d.estudio.resultados.size();
    const std::size_t nColumnas = 4 + d.estudio.factores.size() + nRes;
    std::size_t linea = 0, pos = 0;
    const auto fallo = [&](const std::string& motivo) {
        return archivo.string() + ":" + std::to_string(linea) + ": " + motivo;
    };
    std::string esperado;
    std::vector<char> vistos(r.nPuntos * r.nAnios, 0);
    while (pos < texto.size()) {
        const std::size_t fin = std::min(texto.find('\n', pos), texto.size());
        const std::string_view fila(texto.data() + pos, fin - pos);
        pos = fin + 1;
        ++linea;
        if (linea == 1) {
            if (std::string(fila) + "\n" != cabecera(d))
                return fallo(
                    "las columnas no son las de este estudio (otro archivo de "
                    "sensibilidad, o sus factores o resultados cambiaron).");
            continue;
        }
        const auto campos = separar(fila, ',');
        if (campos.size() != nColumnas)
            return fallo("se esperaban " + std::to_string(nColumnas) + " campos.");
        std::size_t punto = 0;
        const auto [finPunto, errPunto] =
            std::from_chars(campos[0].data(), campos[0].data() + campos[0].size(), punto);
        if (errPunto != std::errc() || punto < 1 || punto > r.nPuntos)
            return fallo("punto \"" + std::string(campos[0]) + "\" fuera del diseño.");
        const std::size_t p = punto - 1;
        std::size_t a = 0;
        if (!d.anios.empty()) {
            int anio = 0;
            std::from_chars(campos[3].data(), campos[3].data() + campos[3].size(), anio);
            while (a < d.anios.size() && d.anios[a] != anio) ++a;
            if (a == d.anios.size())
                return fallo("el año \"" + std::string(campos[3]) + "\" no es de este estudio.");
        }
        esperado.clear();
        inicioFila(d, p, a, esperado);
        const std::size_t largoInicio = static_cast<std::size_t>(
            campos[4 + d.estudio.factores.size() - 1].end() - fila.begin());
        if (fila.substr(0, largoInicio) != esperado)
            return fallo("el punto " + std::to_string(punto) +
                         " no coincide con el diseño de este archivo (otra semilla, otros "
                         "rangos u otro método).");
        if (vistos[p * r.nAnios + a])
            return fallo("el punto " + std::to_string(punto) + " del año " +
                         std::string(campos[3]) + " está repetido.");
        vistos[p * r.nAnios + a] = 1;
        for (std::size_t i = 0; i < nRes; ++i) {
            const auto c = campos[4 + d.estudio.factores.size() + i];
            float v = 0;
            const auto [finV, errV] = std::from_chars(c.data(), c.data() + c.size(), v);
            if (errV != std::errc() || finV != c.data() + c.size())
                return fallo("el resultado \"" + std::string(c) + "\" no es un número.");
            r.valores[(i * r.nPuntos + p) * r.nAnios + a] = v;
        }
    }
    for (std::size_t p = 0; p < r.nPuntos; ++p) {
        std::size_t anios = 0;
        for (std::size_t a = 0; a < r.nAnios; ++a) anios += vistos[p * r.nAnios + a];
        if (anios == 0) continue;
        if (anios != r.nAnios)
            return archivo.string() + ": al punto " + std::to_string(p + 1) + " le faltan años.";
        if (leidos[p])
            return archivo.string() + ": el punto " + std::to_string(p + 1) +
                   " ya estaba en otra parte.";
        leidos[p] = 1;
    }
    return {};
}

}  // namespace pradelia
