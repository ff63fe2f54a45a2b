# Installs the build under a fresh prefix, as `make install PREFIX=...` does, and checks that
# the two programs, the menu entry, the icon and the file type arrive where the desktop looks.
# Run by CTest with -DBUILD_DIR=... -DPREFIX=...
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()

foreach(path
        bin/orvane
        bin/orvane-report
        share/applications/orvane.desktop
        share/icons/hicolor/scalable/apps/orvane.svg
        share/mime/packages/orvane.xml
        share/doc/Orvane/user-guide.md)
    if(NOT EXISTS "${PREFIX}/${path}")
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()

# The menu entry opens the file it is given, and claims the type the MIME file declares.
file(READ "${PREFIX}/share/applications/orvane.desktop" desktop)
file(READ "${PREFIX}/share/mime/packages/orvane.xml" mime)
if(NOT desktop MATCHES "\nExec=orvane %f\n" OR NOT desktop MATCHES "\nMimeType=application/x-orvane;\n")
    message(FATAL_ERROR "the desktop entry does not open design files:\n${desktop}")
endif()
if(NOT mime MATCHES "type=\"application/x-orvane\"" OR NOT mime MATCHES "pattern=\"\\*\\.orvane\"")
    message(FATAL_ERROR "the MIME type does not name *.orvane:\n${mime}")
endif()

# The installed command runs from its new place.
execute_process(COMMAND "${PREFIX}/bin/orvane-report" --version
                RESULT_VARIABLE ran OUTPUT_VARIABLE version)
if(NOT ran EQUAL 0 OR NOT version MATCHES "^orvane-report [0-9]")
    message(FATAL_ERROR "the installed orvane-report does not run: ${ran} ${version}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
