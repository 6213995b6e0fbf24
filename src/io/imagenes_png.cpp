// The grid images as PNG files, encoded by libpng's simplified write API (it
// keeps libpng's error jumps inside the library) and each written atomically.
#include "io/imagenes_png.h"

#include <png.h>

#include <cstring>
#include <system_error>
#include <vector>

#include "io/escritura_atomica.h"

namespace pradelia {

namespace {

template <int Ancho, int Alto>
std::string escribirPng(const Imagen<Ancho, Alto>& imagen, const std::filesystem::path& archivo) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = Ancho;
    png.height = Alto;
    png.format = PNG_FORMAT_RGB;
    const png_int_32 paso = Ancho * 3;  // bytes per row

    const std::string fallo = "No se pudo escribir la imagen " + archivo.filename().string() +
                              " (" + archivo.string() + ")";
    png_alloc_size_t largo = 0;
    if (!png_image_write_get_memory_size(png, largo, 0, &imagen.rgb[0][0][0], paso, nullptr))
        return fallo + ": " + png.message + ".";
    std::vector<char> datos(largo);
    if (!png_image_write_to_memory(&png, datos.data(), &largo, 0, &imagen.rgb[0][0][0], paso,
                                   nullptr))
        return fallo + ": " + png.message + ".";
    png_image_free(&png);
    return escribirAtomico(archivo, std::string_view(datos.data(), largo));
}

}  // namespace

std::string escribirImagenesPng(const EstadoGrilla& grilla,
                                const std::filesystem::path& directorio) {
    std::error_code error;
    std::filesystem::create_directories(directorio, error);
    if (error)
        return "No se pudo crear el directorio de imágenes " + directorio.string() + ": " +
               error.message() + ".";
    std::string fallos;
    const auto anotar = [&fallos](const std::string& fallo) {
        if (!fallo.empty()) fallos += (fallos.empty() ? "" : "\n") + fallo;
    };
    anotar(escribirPng(grilla.imagen1, directorio / "Image1.png"));
    anotar(escribirPng(grilla.imagen2, directorio / "Image2.png"));
    anotar(escribirPng(grilla.imagen3, directorio / "Image3.png"));
    anotar(escribirPng(grilla.imagen6, directorio / "Image6.png"));
    return fallos;
}

}  // namespace pradelia
