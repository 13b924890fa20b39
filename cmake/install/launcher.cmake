# Writes the launcher from its template at build time, when the game's list of
# start-up files (media-files.txt, made by media_manifest) exists:
#   cmake -DTEMPLATE=... -DMANIFEST=... -DOUT=... -DPROJECT_VERSION=...
#         -DDATA_FROM_BIN=... -DLIB_FROM_BIN=... -P launcher.cmake
file(READ "${MANIFEST}" MEDIA_FILES)
string(STRIP "${MEDIA_FILES}" MEDIA_FILES)
configure_file("${TEMPLATE}" "${OUT}" @ONLY)
