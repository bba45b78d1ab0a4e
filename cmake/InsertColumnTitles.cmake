# cmake -DIN=page -DTITLES=list -DOUT=page -P InsertColumnTitles.cmake:
# the manual page with the line ".\" column titles" replaced by the list.
file(READ ${IN} page)
file(READ ${TITLES} titles)
string(REPLACE ".\\\" column titles\n" "${titles}" page "${page}")
file(WRITE ${OUT} "${page}")
