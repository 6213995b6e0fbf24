// The grid images as PNG files, encoded by libpng's simplified write API (it
// keeps libpng's error jumps inside the library), written with the other
// outputs of the run as one lot.
#include "io/imagenes_png.h"

#include <png.h>

#include <cstring>
#include <system_error>
#include <vector>

#include "io/lote_escritura.h"

namespace pradelia {

namespace {

// Encodes the image's RGB rows into memory and adds the bytes to the lot as one file. It returns
// "" or a message naming the file together with libpng's own message.
template <int Ancho, int Alto>
std::string agregarPng(const Imagen<Ancho, Alto>& imagen, const std::filesystem::path& archivo,
                       LoteEscritura& lote) {
    png_image png;
    // The simplified API requires the structure to be zeroed, with only version, width, height and
    // format set before writing.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = Ancho;
    png.height = Alto;
    png.format = PNG_FORMAT_RGB;
    // Example: a row of 200 pixels at three bytes each is 600 bytes.
    const png_int_32 paso = Ancho * 3;  // bytes per row

    const std::string fallo = "No se pudo escribir la imagen " + archivo.filename().string() +
                              " (" + archivo.string() + ")";
    png_alloc_size_t largo = 0;
    // A first pass sizes the buffer. The second pass writes into it, and largo becomes the exact
    // length of the encoded PNG, which is what goes into the lot.
    if (!png_image_write_get_memory_size(png, largo, 0, &imagen.rgb[0][0][0], paso, nullptr))
        return fallo + ": " + png.message + ".";
    std::vector<char> datos(largo);
    if (!png_image_write_to_memory(&png, datos.data(), &largo, 0, &imagen.rgb[0][0][0], paso,
                                   nullptr))
        return fallo + ": " + png.message + ".";
    png_image_free(&png);
    // The file is only queued here; it reaches the disk when the lot is confirmed.
    return lote.agregar(archivo, std::string_view(datos.data(), largo));
}

}  // namespace

std::string agregarImagenesPng(const EstadoGrilla& grilla, const std::filesystem::path& directorio,
                               LoteEscritura& lote) {
    // The folder is created through the lot, before any image is added to it.
    if (std::string error = lote.crearDirectorio(directorio); !error.empty()) return error;
    // All four images are encoded before any result is checked. The first non-empty message in
    // this order is the one returned.
    for (std::string error : {agregarPng(grilla.imagen1, directorio / "Image1.png", lote),
                              agregarPng(grilla.imagen2, directorio / "Image2.png", lote),
                              agregarPng(grilla.imagen3, directorio / "Image3.png", lote),
                              agregarPng(grilla.imagen6, directorio / "Image6.png", lote)})
        if (!error.empty()) return error;
    return {};
}

}  // namespace pradelia
