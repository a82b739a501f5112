# Writes the page's service worker (cmake -P, run by web/CMakeLists.txt after the page is built): web/sw.js with
# the page's files filled in and its cache named after a hash of them all, the worker's own text included.
#   cmake -DWEB_DIR=<page folder> -DTEMPLATE=<web/sw.js> -DFILES=<file;file;...> -P worker.cmake
cmake_minimum_required(VERSION 3.16)  # @...@ in arguments is plain text, not a variable
file(READ ${TEMPLATE} worker)
set(digests "${worker}")
set(listed "'./'")
foreach(name ${FILES})
  file(SHA256 ${WEB_DIR}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  string(APPEND listed ", '${name}'")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 build)
string(REPLACE "@BUILD@" "${build}" worker "${worker}")
string(REPLACE "'@FILES@'" "${listed}" worker "${worker}")
file(WRITE ${WEB_DIR}/sw.js "${worker}")
