# Writes one help page beside the programs: the frame every page shares (Help/frame.htm.in: the
# document type, the head, the footer) around the page's own part (Help/<language>/<key>.htm: its
# heading, <h3>title</h3> on the first line, which is also the page's title, and its paragraphs).
#   cmake -DFRAME=<frame.htm.in> -DPART=<the page's own part> -DPAGE=<the page written> -P HelpPage.cmake
file(READ "${PART}" HELP_BODY)
string(REGEX MATCH "^<h3>([^<\n]*)</h3>\n" heading "${HELP_BODY}")
if(NOT heading)
  message(FATAL_ERROR "${PART}: a help page begins with its heading, <h3>title</h3>, on a line of its own")
endif()
set(HELP_TITLE "${CMAKE_MATCH_1}")
# The frame puts the part on lines of its own.
string(REGEX REPLACE "\n$" "" HELP_BODY "${HELP_BODY}")
configure_file("${FRAME}" "${PAGE}" @ONLY)
