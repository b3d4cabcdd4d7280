# The steps of the demo disk's media, included by demo/CMakeLists.txt before the titles. The
# media step also checks the sources of the media and thumbnail titles that follow from its items.
lexo_disk_step(media SOURCES media/* stats/*.csv titles/media/* titles/icon/*)
lexo_disk_step(timelines SOURCES timelines/*)
lexo_disk_step(lists SOURCES lists/*)
lexo_disk_step(mediasheets AFTER media timelines EXTRA)
